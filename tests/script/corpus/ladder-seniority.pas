(* 按在岗月数: 满 3 个月每钟加 1 元, 满一年每钟加 2 元;
   每满半年另发 50 元, 上岗不满 30 天的不发 *)
var
  Start: TDateTime;
  Months: Double;
  Clocks, Extra, Bonus: Currency;
begin
  Start := cdsMainData.FieldByName('上岗日期').AsDateTime;
  Months := MonthsBetween(Start, Date);
  cds.Locate('F_FIELDVARNAME', 'VarClock', []);
  Clocks := cds.FieldByName('F_VALUEDEC').AsCurrency;
  if Months >= 12 then
    Extra := 2
  else if Months >= 3 then
    Extra := 1
  else
    Extra := 0;
  Bonus := Trunc(Months / 6) * 50;
  if DaysBetween(Start, Date) < 30 then
    Bonus := 0;
  if cds.Locate('F_FIELDVARNAME', 'VarLadderClockDeduct', []) then
  begin
    cds.Edit;
    cds.FieldByName('F_VALUEDEC').AsCurrency := Clocks * Extra;
    cds.Post;
  end;
  if cds.Locate('F_FIELDVARNAME', 'VarLadderDeduct', []) then
  begin
    cds.Edit;
    cds.FieldByName('F_VALUEDEC').AsCurrency := Clocks * Extra + Bonus;
    cds.Post;
  end;
end.
