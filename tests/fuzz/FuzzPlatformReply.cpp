// The station's reading of the online platform's replies: any bytes load rows or raise,
// never crash, and a refused load leaves no row behind.

#include "KivDataSetJson.h"
#include "TorvixAnswer.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace fuzz_platform_reply {

// Both the set under test and the one in throughDocument get their fields here, so their rows can
// be compared as text. The fields must all be added before CreateDataSet.
void define(TClientDataSet& ds)
{
    TFieldDef json;
    json.Name = QStringLiteral("F_CANCOSTMONEY");
    json.DataType = ftCurrency;
    json.ConstraintErrorMessage = QStringLiteral("canCostMoney");
    ds.AddField(json);
    const std::pair<const char16_t*, TFieldType> fields[] = {
        {u"F_ID", ftString},      {u"F_NAME", ftWideString}, {u"F_AUTOID", ftInteger},
        {u"F_STATE", ftSmallint}, {u"F_ISUSE", ftBoolean},   {u"F_RATE", ftFloat},
        {u"F_DATE", ftDateTime},  {u"F_DAY", ftDate},        {u"F_TIME", ftTime},
        {u"F_PHOTO", ftBlob},     {u"F_NOTE", ftMemo},       {u"F_AMOUNT", ftFMTBcd},
    };
    for (const auto& [name, type] : fields) {
        TFieldDef d;
        d.Name = QString::fromUtf16(name);
        d.DataType = type;
        // Only three types carry a size: F_ID and F_NAME get 20, F_AMOUNT gets 2, and a field such
        // as F_DATE gets 0.
        d.Size = type == ftString || type == ftWideString ? 20 : type == ftFMTBcd ? 2 : 0;
        ds.AddField(d);
    }
    ds.CreateDataSet();
}

// The rows the loaders' full way (through the JSON document) makes of the text, or the
// refusal it raises: the plain reader must load the same.
QString throughDocument(const QString& text, bool array)
{
    TClientDataSet ds;
    define(ds);
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
        // Beyond broken JSON, this refuses a document of the wrong shape: with array true, "{}"
        // fails because isArray() is false; with array false, "[]" fails because isArray() is
        // true.
        if (error.error != QJsonParseError::NoError || doc.isArray() != array ||
            doc.isObject() == array)
            return QStringLiteral("非法的返回内容");
        if (array)
            JsonArrayToDataSet(ds, doc.array());
        else
            JsonObjectToDataSet(ds, doc.object());
    } catch (const std::exception& e) {
        // The refusal travels in the same string as the rows would, so the caller has a single
        // expected text for either result.
        return exceptionMessage(e);
    }
    return DataSetToJsonArrayText(ds);
}

} // namespace fuzz_platform_reply

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)TorvixErrorText(text);
    // A text is tried in both shapes, and since no document is both an array and an object, at
    // least one pass goes through a refusal.
    for (const bool array : {true, false}) {
        TClientDataSet ds;
        fuzz_platform_reply::define(ds);
        const QString expected = fuzz_platform_reply::throughDocument(text, array);
        try {
            if (array)
                LoadDataSetFromJsonArray(ds, text);
            else
                LoadDataSetFromJsonObject(ds, text);
        } catch (const std::exception& e) {
            if (ds.RecordCount() != 0) {
                std::fprintf(stderr, "fuzz: a refused reply left rows behind\n");
                std::abort();
            }
            const QString said = exceptionMessage(e);
            // The wording counts too: the loader must raise the very message the document way
            // gave, and raising where that way loaded rows also fails here.
            if (said != expected) {
                std::fprintf(stderr, "fuzz: refused otherwise than the full reader\n");
                std::abort();
            }
            continue;
        }
        // If the document way refused, expected holds its message instead of rows, so a loader
        // that accepts too much is caught here as well.
        if (DataSetToJsonArrayText(ds) != expected) {
            std::fprintf(stderr, "fuzz: loaded other rows than the full reader\n");
            std::abort();
        }
        // Freshly loaded rows must leave the change count at zero, or they would look like edits.
        if (ds.ChangeCount() != 0) {
            std::fprintf(stderr, "fuzz: loaded rows count as changed\n");
            std::abort();
        }
        // What was loaded goes out again.
        (void)DataSetToJsonArrayText(ds);
    }
    return 0;
}
