// 交班短信: 服务和产品分开合计, 只列前两项的名称
var
  Service, Goods: Currency;
  Names: string;
  Count: Integer;

procedure AddTo(var aSum: Currency; aMoney: Currency);
begin
  aSum := aSum + aMoney;
end;

begin
  cdsConsume.First;
  while not cdsConsume.Eof do
  begin
    case cdsConsume.FieldByName('F_NAME').AsString of
      '足疗', '推拿': AddTo(Service, cdsConsume.FieldByName('F_MONEY').AsCurrency);
    else
      AddTo(Goods, cdsConsume.FieldByName('F_MONEY').AsCurrency);
    end;
    Inc(Count);
    if Count <= 2 then
      Names := Names + cdsConsume.FieldByName('F_NAME').AsString + '/';
    cdsConsume.Next;
  end;
  if Length(Names) > 0 then
    Delete(Names, Length(Names), 1);
  FResult := Format('服务%.2f 产品%.2f (%s 等%d项) %s', [Service, Goods, Names, Count,
    FormatDateTime('mm月dd日', Date)]);
end.
