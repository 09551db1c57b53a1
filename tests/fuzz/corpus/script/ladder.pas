var Clocks, Total: Currency; i: Integer; s: string;
function P(const n: string): Currency;
begin
  Result := 0;
  if cds.Locate('F_NAME', n, [loCaseInsensitive, loPartialKey]) then Result := cds.FieldByName('F_VALUEDEC').AsCurrency;
end;
begin
  Clocks := P('VarClock');
  case Trunc(Clocks) of 0..9: Total := Clocks * 5; 10..29: Total := Clocks * 8; else Total := Clocks * 12; end;
  for i := 0 to cds.FieldCount - 1 do s := s + cds.Fields[i].FieldName + '=' + cds.Fields[i].AsString + ';';
  cds.Filter := 'F_VALUEDEC > 1'; cds.Filtered := True; cds.Filtered := False;
  if cds.Locate('F_NAME', 'VarDeduct', []) then begin cds.Edit; cds.FieldByName('F_VALUEDEC').AsCurrency := Total; cds.Post; end;
  FResult := s + FloatToStr(Total);
end.
