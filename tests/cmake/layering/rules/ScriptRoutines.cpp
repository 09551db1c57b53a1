// A script routine by the name MsgBox is a name of the script language, not a box.
void registerRoutines(Environment& e)
{
    e.addRoutine(u"procedure MsgBox(aStr:string);"_s, &scriptMessage);
}
