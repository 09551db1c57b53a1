/*
 * Parses a text catalogue of datasets, views and tables into a Catalogue and answers look-ups on
 * it. parse goes line by line: an unindented line opens a module, area, dataset, view or table,
 * and the indented lines below fill whatever was opened last, with helpers that split the words
 * and read fields, types, indexes and sources. The first bad line ends the parse with an
 * EConvertError. instance() parses the built-in resource once; the finders return pointers into
 * the catalogue's own lists, valid only while it lives unchanged.
 */
#include "Catalogue.h"

#include "Exception.h"

#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Stands outside any namespace because Q_INIT_RESOURCE declares an external function and does not
// work inside one.
static void initCatalogueResource()
{
    // The resource lives in a static library: without this reference the
    // linker would drop it.
    Q_INIT_RESOURCE(catalogue);
}

namespace {

// Being noreturn, it can end a function that returns a value, as in parseType, and code after a
// failed check can rely on the check.
[[noreturn]] void fail(int line, const QString& what)
{
    throw EConvertError(u"数据集目录第%1行有误: %2"_s.arg(line).arg(what));
}

// Splits a line into words; a word in single quotes may hold blanks, and a
// doubled quote stands for one.
QStringList words(const QString& text, int line)
{
    // The quotes stay in the words, so later steps can tell a string from a bare word. The text
    // F_A text 20 ='a b' gives four words, the last being ='a b'.
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            break;
        QString word;
        bool quoted = false;
        // A blank ends the word only outside quotes, so an unclosed quote runs to the end of the
        // line and is caught after the loop.
        while (i < n && (quoted || !text[i].isSpace())) {
            const QChar c = text[i];
            if (c == u'\'') {
                // Both quotes of a doubled pair are copied and skipped together without switching
                // the quoted state; unquote later reduces them to one.
                if (quoted && i + 1 < n && text[i + 1] == u'\'') {
                    word += u"''"_s;
                    i += 2;
                    continue;
                }
                quoted = !quoted;
            }
            word += c;
            ++i;
        }
        if (quoted)
            fail(line, u"引号不成对"_s);
        out << word;
    }
    return out;
}

// Turns 'it''s' into it's and returns a bare value as it is. The length check keeps a lone quote
// from counting as both the opening and the closing one.
QString unquote(const QString& value)
{
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        return value.mid(1, value.size() - 2).replace(u"''"_s, u"'"_s);
    return value;
}

// Letters are ASCII only. An empty string does not match, so this also rejects a keyword whose
// name was left out.
bool isIdentifier(const QString& s)
{
    static const QRegularExpression re(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return re.match(s).hasMatch();
}

// Never returns a negative number; a value too large for int fails too, because toInt then clears
// ok.
int toNumber(const QString& s, int line)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok || v < 0)
        fail(line, u"不是数: %1"_s.arg(s));
    return v;
}

CatalogueSource parseFrom(const QString& text, int line)
{
    // The last group is greedy and tied to the final parenthesis, so the argument text may itself
    // contain parentheses.
    static const QRegularExpression re(u"^(\\w+)\\.(\\w+)\\((.*)\\)$"_s);
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        fail(line, u"取数方法应写作 类.方法(参数): %1"_s.arg(text));
    CatalogueSource source;
    source.proxyClass = m.captured(1);
    source.method = m.captured(2);
    const QString args = m.captured(3).trimmed();
    // Empty parentheses mean a call without arguments; splitting the empty text would yield one
    // empty argument and fail.
    if (args.isEmpty())
        return source;
    // The split takes no notice of quotes, so a string argument must not contain a comma: 'a,b'
    // would arrive as two unknown pieces and fail.
    for (const QString& raw : args.split(u',')) {
        const QString a = raw.trimmed();
        CatalogueArgument arg;
        bool ok = false;
        // Unlike toNumber this accepts negative numbers, so -1 is a valid argument.
        const int n = a.toInt(&ok);
        if (a == u"true"_s || a == u"false"_s) {
            arg.kind = CatalogueArgument::Kind::Bool;
            arg.boolValue = a == u"true"_s;
        } else if (ok) {
            arg.kind = CatalogueArgument::Kind::Int;
            arg.intValue = n;
        } else if (a == u"shop"_s) {
            // Only the kind is recorded for shop and gShopList; the catalogue holds no value for
            // them.
            arg.kind = CatalogueArgument::Kind::ShopId;
        } else if (a == u"gShopList"_s) {
            arg.kind = CatalogueArgument::Kind::ShopList;
        } else if (a.size() >= 2 && a.startsWith(u'\'') && a.endsWith(u'\'')) {
            arg.kind = CatalogueArgument::Kind::String;
            arg.stringValue = unquote(a);
        } else {
            fail(line, u"不认识的参数: %1"_s.arg(a));
        }
        source.arguments << arg;
    }
    return source;
}

CatalogueIndex parseIndex(const QStringList& w, int line)
{
    // The first word is the @index keyword itself, so a name and a field list make three. For
    // example, @index byDate F_DATE;F_ID desc=F_DATE gives an index byDate on two fields with one
    // of them descending.
    if (w.size() < 3)
        fail(line, u"索引要有名称和字段"_s);
    CatalogueIndex index;
    index.name = w[1];
    index.fields = w[2].split(u';');
    for (qsizetype i = 3; i < w.size(); ++i) {
        if (w[i].startsWith(u"desc="_s))
            index.descFields = w[i].mid(5).split(u';');
        else if (w[i] == u"descending"_s)
            index.descending = true;
        else if (w[i] == u"nocase"_s)
            index.caseInsensitive = true;
        else if (w[i] == u"unique"_s)
            index.unique = true;
        else
            fail(line, u"不认识的索引选项: %1"_s.arg(w[i]));
    }
    return index;
}

// "text 20", "dec 9.2", "dec .0", "dec", "int" ...; returns how many words the
// type took.
qsizetype parseType(const QStringList& w, CatalogueField& f, int line)
{
    // w[0] is the field's name and w[1] its type. The returned count leaves out the name, so the
    // caller adds one to reach the first attribute.
    if (w.size() < 2)
        fail(line, u"字段 %1 没有类型"_s.arg(w[0]));
    const QString& t = w[1];
    static const QRegularExpression decimals(u"^(\\d*)(?:\\.(\\d*))?$"_s);
    if (t == u"text"_s || t == u"wide"_s) {
        if (w.size() < 3)
            fail(line, u"文本字段 %1 没有长度"_s.arg(w[0]));
        f.type = t == u"text"_s ? CatalogueFieldType::String : CatalogueFieldType::WideString;
        f.size = toNumber(w[2], line);
        return 2;
    }
    if (t == u"dec"_s) {
        f.type = CatalogueFieldType::Decimal;
        // The size after dec is optional, so the next word is taken only if it starts with a digit
        // or a point; in "dec req" the word req is left for parseField. "9.2" sets precision 9 and
        // scale 2, ".0" sets only the scale, and a part not written keeps the field's default.
        if (w.size() >= 3 && !w[2].isEmpty() && (w[2][0].isDigit() || w[2][0] == u'.')) {
            const auto m = decimals.match(w[2]);
            if (!m.hasMatch())
                fail(line, u"小数位写法有误: %1"_s.arg(w[2]));
            if (!m.captured(1).isEmpty())
                f.precision = toNumber(m.captured(1), line);
            if (!m.captured(2).isEmpty())
                f.scale = toNumber(m.captured(2), line);
            return 2;
        }
        return 1;
    }
    static const QList<std::pair<QString, CatalogueFieldType>> simple = {
        {u"int"_s, CatalogueFieldType::Integer},   {u"short"_s, CatalogueFieldType::SmallInt},
        {u"money"_s, CatalogueFieldType::Currency}, {u"datetime"_s, CatalogueFieldType::DateTime},
        {u"date"_s, CatalogueFieldType::Date},     {u"time"_s, CatalogueFieldType::Time},
        {u"bytes"_s, CatalogueFieldType::Blob},    {u"memo"_s, CatalogueFieldType::Memo},
        {u"agg"_s, CatalogueFieldType::Aggregate},
    };
    for (const auto& [word, type] : simple) {
        if (t == word) {
            f.type = type;
            // An aggregate is marked in the kind as well as in the type; parseField uses the kind
            // to insist on an expression.
            if (type == CatalogueFieldType::Aggregate)
                f.kind = CatalogueFieldKind::Aggregate;
            return 1;
        }
    }
    fail(line, u"不认识的字段类型: %1"_s.arg(t));
}

void parseLookup(const QString& text, CatalogueField& f, int line)
{
    // Shop.Goods(F_GOODSID=F_ID).F_NAME reads as module Shop, dataset Goods, own key, the other
    // side's key and the result field. The module may be left out, and several keys are joined by
    // semicolons.
    static const QRegularExpression re(
        u"^(?:(\\w+)\\.)?(\\w+)\\(([\\w;]+)=([\\w;]+)\\)\\.(\\w+)$"_s);
    const auto m = re.match(text);
    if (!m.hasMatch())
        fail(line, u"查找字段应写作 数据集(本字段=对方字段).结果字段: %1"_s.arg(text));
    // Whether the target exists is not checked here, since it may be defined further down in the
    // text; lookupTarget resolves it on demand.
    f.kind = CatalogueFieldKind::Lookup;
    f.lookup.module = m.captured(1);
    f.lookup.dataSet = m.captured(2);
    f.lookup.keyFields = m.captured(3);
    f.lookup.lookupKeyFields = m.captured(4);
    f.lookup.resultField = m.captured(5);
}

CatalogueField parseField(const QStringList& w, int line)
{
    CatalogueField f;
    f.name = w[0];
    if (!isIdentifier(f.name))
        fail(line, u"字段名有误: %1"_s.arg(f.name));
    // For F_NAME text 20 req, parseType returns 2 and i starts at 3, on req.
    qsizetype i = 1 + parseType(w, f, line);
    // Takes the word after an attribute and moves the loop's own index onto it, so the loop does
    // not read that word again as an attribute.
    auto value = [&](const QString& attr) -> QString {
        if (i + 1 >= w.size())
            fail(line, u"%1 后面缺少内容"_s.arg(attr));
        return w[++i];
    };
    for (; i < w.size(); ++i) {
        const QString& a = w[i];
        if (a == u"req"_s) {
            f.required = true;
        } else if (a.startsWith(u'=')) {
            // The flag separates a default of '' from no default at all.
            f.hasDefault = true;
            f.defaultValue = unquote(a.mid(1));
        } else if (a == u"calc"_s) {
            f.kind = CatalogueFieldKind::Calculated;
        } else if (a == u"icalc"_s) {
            f.kind = CatalogueFieldKind::InternalCalc;
        } else if (a == u"lookup"_s) {
            parseLookup(value(a), f, line);
        } else if (a == u"expr"_s) {
            f.expression = value(a);
        } else if (a == u"json"_s) {
            f.jsonName = value(a);
        } else {
            fail(line, u"不认识的字段属性: %1"_s.arg(a));
        }
    }
    // Checked after the loop because expr may stand anywhere among the attributes.
    if (f.kind == CatalogueFieldKind::Aggregate && f.expression.isEmpty())
        fail(line, u"汇总字段 %1 没有表达式"_s.arg(f.name));
    return f;
}

} // namespace

Catalogue Catalogue::parse(const QString& text)
{
    Catalogue catalogue;
    QString module;
    QString area;
    // At most one of these three pointers is set at a time, and it shows where indented lines go.
    // Each points at the last element of its list. Appending can move the elements, so every
    // unindented line resets or replaces the pointers before more lines are read.
    CatalogueDataSet* current = nullptr;
    CatalogueViewDef* view = nullptr;
    CatalogueTableDef* table = nullptr;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int line = int(n + 1);
        QString raw = lines[n];
        // Splitting at the line feed leaves the carriage return of a Windows line ending behind.
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        const QString trimmed = raw.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // Tested on the untrimmed line; raw cannot be empty here, because blank lines were skipped
        // above.
        const bool indented = raw[0].isSpace();
        if (!indented) {
            // Without a blank, space is -1 and left(-1) returns the whole text, so a keyword on
            // its own still works.
            const qsizetype space = trimmed.indexOf(u' ');
            const QString keyword = trimmed.left(space);
            const QString rest = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
            view = nullptr;
            table = nullptr;
            if (keyword == u"view"_s || keyword == u"table"_s) {
                current = nullptr;
                const QStringList w = words(trimmed, line);
                if (keyword == u"view"_s) {
                    if (w.size() != 4 || w[2] != u"from"_s)
                        fail(line, u"视图应写作 view 名称 from 表"_s);
                    catalogue.m_views << CatalogueViewDef{w[1], w[3], {}};
                    view = &catalogue.m_views.last();
                } else {
                    if (w.size() != 2)
                        fail(line, u"表应写作 table 名称"_s);
                    catalogue.m_tables << CatalogueTableDef{w[1], {}, {}, {}};
                    table = &catalogue.m_tables.last();
                }
            } else if (keyword == u"module"_s) {
                if (!isIdentifier(rest))
                    fail(line, u"模块名有误"_s);
                module = rest;
                // An area belongs to its module, so a new module starts without one.
                area.clear();
                current = nullptr;
            } else if (keyword == u"area"_s) {
                area = rest;
                current = nullptr;
            } else if (keyword == u"dataset"_s) {
                if (module.isEmpty())
                    fail(line, u"数据集前没有模块"_s);
                if (!isIdentifier(rest))
                    fail(line, u"数据集名有误: %1"_s.arg(rest));
                // The same name may occur in different modules; within one module, names that
                // differ only in case count as duplicates.
                if (catalogue.find(module, rest))
                    fail(line, u"数据集 %1 重复"_s.arg(rest));
                CatalogueDataSet ds;
                ds.module = module;
                ds.area = area;
                ds.name = rest;
                catalogue.m_dataSets << ds;
                current = &catalogue.m_dataSets.last();
            } else {
                fail(line, u"不认识的行: %1"_s.arg(trimmed));
            }
            continue;
        }
        if (view || table) {
            const QStringList w = words(trimmed, line);
            // In a table block key, index, user, person, secret and shop are reserved. With the
            // wrong number of words they are not taken for columns but end in the error below, so
            // no column can bear these names.
            if (table && w.size() == 2 && w[0] == u"key"_s) {
                table->key = w[1].split(u';');
            } else if (table && w.size() == 2 && w[0] == u"index"_s) {
                table->indexes << w[1].split(u';');
            } else if (table && w.size() == 2 && w[0] == u"user"_s) {
                table->actingUser << w[1].split(u';');
            } else if (table && w.size() == 2 && w[0] == u"person"_s) {
                table->persons << w[1].split(u';');
            } else if (table && w.size() == 2 && w[0] == u"secret"_s) {
                table->secrets << w[1].split(u';');
            } else if (table && w.size() == 3 && w[0] == u"shop"_s) {
                table->shopThrough = w[1];
                table->shopThroughTable = w[2];
            } else if (table && w.size() >= 2 && w[0] != u"key"_s && w[0] != u"index"_s &&
                       w[0] != u"user"_s && w[0] != u"person"_s && w[0] != u"shop"_s &&
                       w[0] != u"secret"_s) {
                // Columns keep the names their writers use, outside platforms'
                // included ("ticketCode").
                table->columns << parseField(w, line);
            } else if (view && w.size() >= 5 && w[0] == u"join"_s && w[2] == u"on"_s &&
                       w[4] == u"take"_s) {
                CatalogueViewJoin join;
                join.object = w[1];
                // Without '=' the whole word names the local field and F_ID is assumed on the
                // other side: "join T_SHOP on F_SHOPID take F_SHOPNAME=F_NAME" pairs F_SHOPID with
                // F_ID.
                const qsizetype eq = w[3].indexOf(u'=');
                join.localFields = w[3].left(eq).split(u';');
                join.remoteFields =
                    eq < 0 ? QStringList{u"F_ID"_s} : w[3].mid(eq + 1).split(u';');
                for (qsizetype i = 5; i < w.size(); ++i) {
                    // a=b gives the pair a, b; a bare a gives a, a.
                    const qsizetype e = w[i].indexOf(u'=');
                    join.take << std::pair{w[i].left(e), e < 0 ? w[i] : w[i].mid(e + 1)};
                }
                view->joins << join;
            } else {
                fail(line, u"不认识的行: %1"_s.arg(trimmed));
            }
            continue;
        }
        // Reached by an indented line before the first dataset, or straight after a module or area
        // line, since those clear current.
        if (!current)
            fail(line, u"缩进行不属于任何数据集"_s);
        if (trimmed.startsWith(u'@')) {
            const qsizetype space = trimmed.indexOf(u' ');
            const QString keyword = trimmed.left(space);
            const QString rest = space < 0 ? QString() : trimmed.mid(space + 1).trimmed();
            if (keyword == u"@from"_s) {
                // parseFrom returns a new source that replaces the old one whole, so a note or
                // copy read earlier is carried over. This lets @from, @note and @copy come in any
                // order.
                const QString note = current->source.note;
                const QString copy = current->source.copyOf;
                current->source = parseFrom(rest, line);
                current->source.note = note;
                current->source.copyOf = copy;
            } else if (keyword == u"@copy"_s) {
                current->source.copyOf = rest;
            } else if (keyword == u"@note"_s) {
                current->source.note = rest;
            } else if (keyword == u"@packet"_s) {
                current->packetFields = true;
            } else if (keyword == u"@aggregates"_s) {
                current->aggregatesActive = true;
            } else if (keyword == u"@index"_s) {
                current->indexes << parseIndex(words(trimmed, line), line);
            } else if (keyword == u"@active"_s) {
                current->activeIndex = rest;
            } else if (keyword == u"@table"_s || keyword == u"@view"_s) {
                if (!isIdentifier(rest))
                    fail(line, u"表名有误: %1"_s.arg(rest));
                // @table and @view fill the same field, so a later one replaces an earlier one.
                current->schemaObject = rest;
                current->isViewLayout = keyword == u"@view"_s;
            } else if (keyword == u"@sort"_s) {
                current->sortFields = rest.split(u';');
            } else {
                fail(line, u"不认识的设置: %1"_s.arg(keyword));
            }
            continue;
        }
        // After @packet the dataset may list no fields of its own.
        if (current->packetFields)
            fail(line, u"数据集 %1 不带字段"_s.arg(current->name));
        CatalogueField f = parseField(words(trimmed, line), line);
        // The look-up ignores case, so F_Id after F_ID is a duplicate.
        if (current->field(f.name))
            fail(line, u"字段 %1 重复"_s.arg(f.name));
        current->fields << f;
    }
    // Done after the last line because @active may come before the @index it names. The names must
    // match in case too, and the error gives the dataset instead of a line.
    for (const CatalogueDataSet& ds : std::as_const(catalogue.m_dataSets)) {
        if (!ds.activeIndex.isEmpty() && !ds.index(ds.activeIndex))
            throw EConvertError(
                u"数据集目录有误: %1 的当前索引 %2 不存在"_s.arg(ds.name, ds.activeIndex));
    }
    return catalogue;
}

const Catalogue& Catalogue::instance()
{
    // Initialised on first use and only once, even with several threads. If the parse throws, the
    // static stays uninitialised and the next call tries again.
    static const Catalogue catalogue = [] {
        // Must run before the file is opened, or the resource path may not be registered yet.
        initCatalogueResource();
        QFile file(u":/catalogue/catalogue.txt"_s);
        if (!file.open(QIODevice::ReadOnly))
            throw EConvertError(u"找不到数据集目录"_s);
        return parse(QString::fromUtf8(file.readAll()));
    }();
    return catalogue;
}

// Modules come in the order in which their first dataset appears; a module without datasets is not
// listed.
QStringList Catalogue::modules() const
{
    QStringList out;
    for (const CatalogueDataSet& ds : m_dataSets) {
        if (!out.contains(ds.module))
            out << ds.module;
    }
    return out;
}

QList<const CatalogueDataSet*> Catalogue::dataSetsOf(const QString& module) const
{
    QList<const CatalogueDataSet*> out;
    for (const CatalogueDataSet& ds : m_dataSets) {
        if (ds.module == module)
            out << &ds;
    }
    return out;
}

// The module must match exactly, while case is ignored in the dataset's name. Returns null if
// there is no match.
const CatalogueDataSet* Catalogue::find(const QString& module, const QString& name) const
{
    for (const CatalogueDataSet& ds : m_dataSets) {
        if (ds.module == module && ds.name.compare(name, Qt::CaseInsensitive) == 0)
            return &ds;
    }
    return nullptr;
}

// A look-up that names no module is searched in the module of the dataset it belongs to. Null
// means either that the field is not a look-up or that its target does not exist.
const CatalogueDataSet* Catalogue::lookupTarget(const CatalogueDataSet& from,
                                                const CatalogueField& field) const
{
    if (field.kind != CatalogueFieldKind::Lookup)
        return nullptr;
    return find(field.lookup.module.isEmpty() ? from.module : field.lookup.module,
                field.lookup.dataSet);
}

const CatalogueField* CatalogueDataSet::field(const QString& name) const
{
    for (const CatalogueField& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// Compares with case, unlike field(), so an index must be asked for exactly as the catalogue
// spells it.
const CatalogueIndex* CatalogueDataSet::index(const QString& name) const
{
    for (const CatalogueIndex& i : indexes) {
        if (i.name == name)
            return &i;
    }
    return nullptr;
}

// The pointers lead into this dataset's own field list, so they must not outlive it or a change to
// that list.
QList<const CatalogueField*> CatalogueDataSet::dataFields() const
{
    QList<const CatalogueField*> out;
    for (const CatalogueField& f : fields) {
        if (f.isData())
            out << &f;
    }
    return out;
}

// The reverse of the type words in parseType; a new type needs its word in both places. The empty
// string at the end is reached only by a value the switch does not list.
QString catalogueFieldTypeName(CatalogueFieldType type)
{
    switch (type) {
    case CatalogueFieldType::String: return u"text"_s;
    case CatalogueFieldType::WideString: return u"wide"_s;
    case CatalogueFieldType::Integer: return u"int"_s;
    case CatalogueFieldType::SmallInt: return u"short"_s;
    case CatalogueFieldType::Decimal: return u"dec"_s;
    case CatalogueFieldType::Currency: return u"money"_s;
    case CatalogueFieldType::DateTime: return u"datetime"_s;
    case CatalogueFieldType::Date: return u"date"_s;
    case CatalogueFieldType::Time: return u"time"_s;
    case CatalogueFieldType::Blob: return u"bytes"_s;
    case CatalogueFieldType::Memo: return u"memo"_s;
    case CatalogueFieldType::Aggregate: return u"agg"_s;
    }
    return {};
}
