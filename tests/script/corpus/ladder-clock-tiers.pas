// 阶梯提成: 点钟越多每钟提成越高, 工龄满一年再加一成, 不超过最大提成
var
  Clocks, Turns, Amount, PerClock, ClockDeduct, Total, MaxDeduct: Currency;

function ParamValue(const aVarName: string): Currency;
begin
  Result := 0;
  if cds.Locate('F_FIELDVARNAME', aVarName, [loCaseInsensitive]) then
    Result := cds.FieldByName('F_VALUEDEC').AsCurrency;
end;

procedure SetResult(const aVarName: string; aValue: Currency);
begin
  if cds.Locate('F_FIELDVARNAME', aVarName, [loCaseInsensitive]) then
  begin
    cds.Edit;
    cds.FieldByName('F_VALUEDEC').AsCurrency := aValue;
    cds.Post;
  end;
end;

begin
  Clocks := ParamValue('VarClock');
  Turns := ParamValue('VarTurn');
  Amount := ParamValue('VarAmount');
  MaxDeduct := ParamValue('VarMaxDeduct');
  if Clocks >= 60 then PerClock := 12
  else if Clocks >= 30 then PerClock := 10
  else if Clocks >= 10 then PerClock := 8
  else PerClock := 5;
  ClockDeduct := Clocks * PerClock;
  Total := ClockDeduct + Turns * 3 + Amount * 0.02;
  if ParamValue('VarSeniority') >= 12 then
    Total := Total * 1.1;
  if (MaxDeduct > 0) and (Total > MaxDeduct) then
    Total := MaxDeduct;
  SetResult('VarLadderClockDeduct', ClockDeduct);
  SetResult('VarLadderDeduct', Total);
end.
