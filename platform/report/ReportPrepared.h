#pragma once

#include "ReportTemplate.h"

#include <QSizeF>

#include <memory>
#include <vector>

// The blank space inside a memo's frame, mm.
constexpr double kMemoPaddingX = 0.5;
constexpr double kMemoPaddingY = 0.2;

// The modules of a barcode or QR code as rectangles in 0..1 of the symbol's
// width and height, so that any device draws them at its own resolution.
struct TBarcodeShape
{
    std::vector<QRectF> bars;
};

// One object of a prepared page, where it stands on the page (mm) with the
// text it shows, already broken into lines: preview, printer and PDF draw the
// same lines, whatever their own font metrics are.
struct TPreparedObject
{
    TObjectKind kind = TObjectKind::Memo;
    QString name;
    QRectF rect; // mm, from the page's top-left corner

    QString text;          // memo: the text before line breaking; barcode: its data
    QStringList lines;     // memo: the lines shown
    double lineHeight = 0; // mm
    bool numeric = false;  // the memo shows one number (spreadsheets keep it a number)
    int font = 0;          // index into TPreparedReport::fonts
    TReportFrame frame;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    QColor fill;
    double lineWidth = 0.2;
    QColor lineColor = Qt::black;
    TReportPicture picture;
    bool keepAspect = true;
    std::shared_ptr<const TBarcodeShape> barcode;
    bool showText = false;
};

struct TPreparedBand
{
    TBandKind kind;
    QString name;
    double top;
    double height;
    // The band's objects: objects[firstObject .. firstObject + objectCount).
    int firstObject = 0;
    int objectCount = 0;
};

struct TPreparedPage
{
    QSizeF size; // mm
    bool landscape = false;
    std::vector<TPreparedBand> bands;
    std::vector<TPreparedObject> objects;
};

// A memo found on a prepared page; page -1 when nothing was found.
struct TPreparedMatch
{
    int page = -1;
    int object = -1;
};

struct TPreparedReport
{
    QString name;
    std::vector<TReportFont> fonts;
    std::vector<TPreparedPage> pages;

    bool isEmpty() const { return pages.empty(); }

    // The pages as text, one line per band and object: kind, name, position
    // and size in mm, the text shown. Tests compare it with stored files.
    QString dump() const;

    using Match = TPreparedMatch;
    // The next memo after `from` (page, object) whose text holds aText,
    // without regard to case; page -1 when there is none.
    Match find(const QString& aText, Match from = {}) const;
};
