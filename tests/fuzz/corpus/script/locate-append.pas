var i: Integer;
begin
  for i := 1 to 1000000 do
    if cds.Locate('F_NAME', 'none', []) then FResult := 'x';
  while True do begin cds.Append; cds.Post; end;
end.
