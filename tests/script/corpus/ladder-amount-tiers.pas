{ 按业绩分段累进: 2000 以内 3%, 2000 到 5000 的部分 5%, 以上 8%;
  不满 100 元的提成另补 5 元 }
const
  Steps: Integer = 3;
var
  Limits: array[1..3] of Currency;
  Rates: array[1..3] of Currency;
  Amount, Part, Total, Lower: Currency;
  i: Integer;
begin
  Limits[1] := 2000; Rates[1] := 0.03;
  Limits[2] := 5000; Rates[2] := 0.05;
  Limits[3] := 99999999; Rates[3] := 0.08;
  cds.Locate('F_FIELDVARNAME', 'VarAmount', []);
  Amount := cds.FieldByName('F_VALUEDEC').AsCurrency;
  Lower := 0;
  for i := 1 to Steps do
  begin
    if Amount <= Lower then
      Break;
    if Amount < Limits[i] then
      Part := Amount - Lower
    else
      Part := Limits[i] - Lower;
    Total := Total + Part * Rates[i];
    Lower := Limits[i];
  end;
  case Trunc(Total) of
    0: ;
    1..99: Total := Total + 5;
  end;
  if cds.Locate('F_FIELDVARNAME', 'VarLadderDeduct', []) then
  begin
    cds.Edit;
    cds.FieldByName('F_VALUEDEC').AsCurrency := Total;
    cds.Post;
  end;
  if cds.Locate('F_FIELDVARNAME', 'VarLadderClockDeduct', []) then
  begin
    cds.Edit;
    cds.FieldValues['F_VALUEDEC'] := 0;
    cds.Post;
  end;
end.
