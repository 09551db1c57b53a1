var s: string; i, n: Integer;
begin
  SetLength(s, 60000);
  for i := 1 to 5000000 do n := n + Pos('x', s);
end.
