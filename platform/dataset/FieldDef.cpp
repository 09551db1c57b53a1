/*
 * Reads the dataset catalogue's short notation into a list of TFieldDef. The text is first cut
 * into entries, then each entry is taken apart from its right end: the braces, the parenthesised
 * note, the default, the star and last the type code, with each step shortening what the next one
 * sees. That order matters, because the later searches take the first space, parenthesis or equals
 * sign they meet. The first entry that cannot be read ends the whole call with an EDatabaseError
 * that quotes it, so no partial list is returned.
 */
#include "FieldDef.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void bad(QStringView entry, const QString& why)
{
    throw EDatabaseError(u"字段定义\"%1\"无效：%2"_s.arg(entry.toString(), why));
}

// Splits at commas outside parentheses and braces.
QList<QStringView> splitEntries(QStringView text)
{
    // The pieces are views into text, not copies, so the caller's buffer has to live until parsing
    // is done.
    QList<QStringView> out;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'(' || c == u'{')
            ++depth;
        else if (c == u')' || c == u'}')
            --depth;
        else if (c == u',' && depth == 0) {
            out << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    out << text.mid(start).trimmed();
    // Empty pieces are dropped, so a trailing comma or an empty text yields no entry instead of an
    // error.
    out.removeIf([](QStringView s) { return s.isEmpty(); });
    return out;
}

// Exact codes are compared before the prefixes S, W and N. A new code that begins with one of
// these letters has to be tested above the prefix branches, or its tail would be read as a length.
void parseType(QStringView entry, QStringView code, TFieldDef& def)
{
    // An empty length is refused too, so a bare S or W is an error; unlimited text has to be
    // written S0 or W0.
    auto number = [&](QStringView digits) {
        bool ok = false;
        const int v = digits.toInt(&ok);
        if (!ok)
            bad(entry, u"长度\"%1\"无效"_s.arg(digits.toString()));
        return v;
    };
    if (code == u"I")
        def.DataType = ftInteger;
    else if (code == u"I16")
        def.DataType = ftSmallint;
    else if (code == u"I64")
        def.DataType = ftLargeint;
    else if (code == u"C")
        def.DataType = ftCurrency;
    else if (code == u"DT")
        def.DataType = ftDateTime;
    else if (code == u"D")
        def.DataType = ftDate;
    else if (code == u"T")
        def.DataType = ftTime;
    else if (code == u"B")
        def.DataType = ftBlob;
    else if (code == u"M")
        def.DataType = ftMemo;
    else if (code == u"F")
        def.DataType = ftFloat;
    else if (code == u"BOOL")
        def.DataType = ftBoolean;
    else if (code == u"AGG") {
        def.DataType = ftCurrency;
        def.FieldKind = fkAggregate;
    } else if (code.startsWith(u'S') || code.startsWith(u'W')) {
        def.DataType = code.startsWith(u'S') ? ftString : ftWideString;
        def.Size = number(code.mid(1));
    } else if (code.startsWith(u'N')) {
        // N, N9, N9.2, N.0: missing parts take the defaults (18 digits, 4 decimals).
        def.DataType = ftFMTBcd;
        const QStringView rest = code.mid(1);
        const qsizetype dot = rest.indexOf(u'.');
        const QStringView p = dot < 0 ? rest : rest.left(dot);
        const QStringView s = dot < 0 ? QStringView() : rest.mid(dot + 1);
        def.Precision = p.isEmpty() ? 18 : number(p);
        def.Size = s.isEmpty() ? 4 : number(s);
        // The defaults are checked along with the written parts: N9.2 gives 9 digits with 2
        // decimals, but N3 is refused because its default of 4 decimals exceeds 3 digits.
        if (def.Precision < 1 || def.Precision > 18 || def.Size < 0 || def.Size > def.Precision)
            bad(entry, u"精度无效"_s);
    } else {
        bad(entry, u"类型\"%1\"未知"_s.arg(code.toString()));
    }
}

void parseParen(QStringView entry, QStringView inner, TFieldDef& def)
{
    inner = inner.trimmed();
    if (inner == u"calculated") {
        def.FieldKind = fkCalculated;
    } else if (inner == u"internal calc") {
        def.FieldKind = fkInternalCalc;
    } else if (inner.startsWith(u"aggregate ")) {
        def.FieldKind = fkAggregate;
        // 10 is the length of "aggregate " with its space, as 8 is that of "look-up " below.
        def.Expression = inner.mid(10).trimmed().toString();
    } else if (inner.startsWith(u"look-up ")) {
        // look-up X.R by K=LK, X may itself be qualified (Module.cdsX)
        const QStringView body = inner.mid(8);
        const qsizetype by = body.indexOf(u" by ");
        if (by < 0)
            bad(entry, u"缺少 by"_s);
        const QStringView source = body.left(by).trimmed();
        // The last point splits off the result field, so Module.cdsX.F_NAME gives the data set
        // Module.cdsX and the field F_NAME.
        const qsizetype dot = source.lastIndexOf(u'.');
        const QStringView keys = body.mid(by + 4).trimmed();
        const qsizetype eq = keys.indexOf(u'=');
        if (dot < 0 || eq < 0)
            bad(entry, u"查找字段的写法无效"_s);
        def.FieldKind = fkLookup;
        def.LookupDataSetName = source.left(dot).toString();
        def.LookupResultField = source.mid(dot + 1).toString();
        def.KeyFields = keys.left(eq).trimmed().toString();
        def.LookupKeyFields = keys.mid(eq + 1).trimmed().toString();
    } else {
        bad(entry, u"说明\"%1\"未知"_s.arg(inner.toString()));
    }
}

} // namespace

// Every part kept in a TFieldDef is copied with toString, so the result does not depend on text
// after the return.
TFieldDefList parseFieldDefs(QStringView text)
{
    TFieldDefList out;
    for (QStringView entry : splitEntries(text)) {
        TFieldDef def;
        QStringView rest = entry;
        // {json}
        const qsizetype brace = rest.indexOf(u'{');
        // The braces go first: a parenthesis inside the JSON name would otherwise be taken for the
        // start of a note, and the note's closing parenthesis must be the last character below.
        if (brace >= 0) {
            const qsizetype close = rest.indexOf(u'}', brace);
            if (close < 0)
                bad(entry, u"缺少 }"_s);
            def.ConstraintErrorMessage = rest.mid(brace + 1, close - brace - 1).trimmed().toString();
            rest = rest.left(brace).trimmed();
        }
        // (...)
        const qsizetype paren = rest.indexOf(u'(');
        if (paren >= 0) {
            if (!rest.endsWith(u')'))
                bad(entry, u"缺少 )"_s);
            // Takes what lies between the first opening and the final closing parenthesis, so the
            // inner pair of "aggregate sum(F_A-F_B)" stays in the expression.
            parseParen(entry, rest.mid(paren + 1, rest.size() - paren - 2), def);
            rest = rest.left(paren).trimmed();
        }
        const qsizetype space = rest.indexOf(u' ');
        if (space < 0)
            bad(entry, u"缺少类型"_s);
        def.Name = rest.left(space).toString();
        QStringView type = rest.mid(space + 1).trimmed();
        const qsizetype eq = type.indexOf(u'=');
        // The default is cut off before the star is looked for: "N9.2*=1" leaves the default 1 and
        // "N9.2*", then Required and the code N9.2.
        if (eq >= 0) {
            def.DefaultExpression = type.mid(eq + 1).trimmed().toString();
            type = type.left(eq);
        }
        if (type.endsWith(u'*')) {
            def.Required = true;
            type.chop(1);
        }
        // parseType sets the kind for AGG, so a kind given in parentheses is kept aside and put
        // back; AGG without a note stays an aggregate.
        const TFieldKind kind = def.FieldKind;
        parseType(entry, type.trimmed(), def);
        if (kind != fkData)
            def.FieldKind = kind;
        out.push_back(std::move(def));
    }
    return out;
}
