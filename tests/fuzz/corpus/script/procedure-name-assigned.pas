procedure P;
begin
  P := 1;
end;
begin
  P;
end.
