#pragma once

#include <QColor>
#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The template of a report as our file format holds it (docs/station/report-templates.md):
// pages of bands, bands of objects. Sizes and positions are millimetres; an
// object's position is relative to its band, a band's to the printable area.

enum class TBandKind
{
    ReportTitle,
    PageHeader,
    MasterHeader,
    GroupHeader,
    MasterData,
    DetailHeader,
    DetailData,
    DetailFooter,
    GroupFooter,
    MasterFooter,
    ReportSummary,
    PageFooter,
};

enum class TObjectKind
{
    Memo,
    Line,
    Rect,
    Picture,
    Barcode,
    QRCode,
    Chart
};

// The names the file uses ("masterData", "memo").
QString bandKindName(TBandKind kind);
bool bandKindFromName(const QString& name, TBandKind& out);
QString objectKindName(TObjectKind kind);

struct TReportFont
{
    QString family = QStringLiteral("Noto Sans CJK SC");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    friend bool operator==(const TReportFont&, const TReportFont&) = default;
};

struct TReportFrame
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2; // mm
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    friend bool operator==(const TReportFrame&, const TReportFrame&) = default;
};

// A picture as a template or a window hands it over: a bitmap or a recorded
// drawing (a chart copied from a window keeps its vectors that way).
struct TReportPicture
{
    QImage image;
    std::shared_ptr<const QPicture> drawing;
    bool isNull() const { return image.isNull() && !drawing; }
};

struct TReportObject
{
    TObjectKind kind = TObjectKind::Memo;
    QString name;
    QRectF rect; // mm, relative to the band

    // Memo: one template text per line, "[...]" are expressions.
    QStringList lines;
    TReportFont font;
    TReportFrame frame;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool stretch = false; // grows downwards to show all its lines
    QString format;       // display format of the values of its expressions
    QColor fill;          // background; invalid: none

    // Line and rectangle.
    double lineWidth = 0.2; // mm
    QColor lineColor = Qt::black;

    // Picture and chart: the picture to show; a chart's arrives at run time.
    TReportPicture picture;
    QString pictureFile; // as written in the template, relative to it
    bool keepAspect = true;

    // Barcode and QR code: the template text of the encoded data.
    QString data;
    QString barcodeType = QStringLiteral("code128");
    bool showText = true;
};

struct TReportBand
{
    TBandKind kind = TBandKind::MasterData;
    QString name;
    double height = 5; // mm
    QString dataSet;   // data bands: the name the dataset is bound under
    QString condition; // group header: the expression whose change starts a group
    // Detail data: "F_CONSUMEID=F_ID;..." pairs of detail and master fields
    // that pick the rows of the current master row when the datasets are not
    // linked already.
    QString link;
    bool startNewPage = false;
    // Data bands: a dataset the window does not bind prints no rows instead of
    // failing, so that one template serves windows with fewer datasets.
    bool optional = false;
    std::vector<TReportObject> objects;
};

struct TReportPage
{
    QString name;
    double width = 210;  // mm
    double height = 297; // mm; a roll page's least height
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;
    bool landscape = false;
    // Receipt paper: the page is as long as its content.
    bool roll = false;
    std::vector<TReportBand> bands;
};

struct TReportVariable
{
    QString name;
    QString value;
};

struct TReportTemplate
{
    QString name;
    std::vector<TReportVariable> variables;
    std::vector<TReportPage> pages;
};

namespace ReportFile {
// Reads our XML form of a template. sourceName names it in errors. Raises
// EReportError naming the template, the line and what is wrong.
TReportTemplate read(const QByteArray& xml, const QString& sourceName, const QString& baseDir);
QByteArray write(const TReportTemplate& t);
} // namespace ReportFile
