/*
 * Builds a fixed-size picture tile: an outer frame whose style sheet border marks the selected
 * tile, a row of fixed-size picture labels with a column of texts under it, and an optional check
 * box floated over the top-left corner. The captioned info lines live in a grid that is created
 * unattached and joined to the text column only by the first AddInfoRow. The destructor deletes
 * the grid when that never happened. Values in the grid use ElidedValueLabel, which paints at most
 * two lines itself.
 */
#include "face_showpictruewdt.h"
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QPaintEvent>

namespace {
// The two style sheets differ only in border colour, so swapping them in SetSelected changes the
// frame's border and nothing else.
const char* kNormal = "#picFrame{border:2px solid rgb(224, 227, 230); background-color: #ffffff;}";
const char* kSelected = "#picFrame{border:2px solid rgb(255, 153, 51); background-color: #ffffff;}";

// Plain-text format, so captions and values are shown literally and never read as rich text.
QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    return label;
}
// A value of a captioned line: takes the width the caption leaves, wraps onto a second line
// there and ends in "..." beyond it; text() and the tool tip keep the whole text.
class ElidedValueLabel : public QLabel
{
public:
    ElidedValueLabel(QWidget* parent, const QString& text) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setWordWrap(true);
        setText(text);
        setToolTip(text);
        // Ignored horizontally: the label's width comes from the grid column, not from the length
        // of its text.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // Caps the height at two text lines however narrow the column gets, matching what paintEvent
    // draws.
    int heightForWidth(int width) const override { return qMin(QLabel::heightForWidth(width), 2 * fontMetrics().height()); }
    QSize sizeHint() const override { return QSize(QLabel::sizeHint().width(), heightForWidth(width())); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        const QRect area = contentsRect();
        const QFontMetrics fm = fontMetrics();
        // Up to two lines broken at spaces; the last one elided.
        QStringList lines;
        QString rest = text();
        // Example, for a width that fits "North gate" but not "North gate camera 3": the first
        // pass finds the whole text too wide and steps back from the last space to the one after
        // "gate", taking "North gate". The second pass takes "camera 3", elided if it is still too
        // wide.
        while (!rest.isEmpty() && lines.size() < 2) {
            if (lines.size() == 1 || fm.horizontalAdvance(rest) <= area.width()) {
                lines << fm.elidedText(rest, Qt::ElideRight, area.width());
                break;
            }
            int cut = rest.lastIndexOf(QLatin1Char(' '));
            while (cut > 0 && fm.horizontalAdvance(rest.left(cut)) > area.width())
                cut = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
            // No space leaves a fitting first part, for instance one long word, so the whole rest
            // goes on one elided line.
            if (cut <= 0) {
                lines << fm.elidedText(rest, Qt::ElideRight, area.width());
                break;
            }
            lines << rest.left(cut);
            rest = rest.mid(cut + 1);
        }
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRect(area.left(), area.top() + i * fm.height(), area.width(), fm.height()),
                       Qt::AlignLeft | Qt::AlignTop, lines.at(i));
    }
};
} // namespace

FaceShowPictrueWdt::FaceShowPictrueWdt(qint64 id, bool withCheckBox, QWidget* parent)
    : QWidget(parent)
    , id(id)
{
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPicFrame = new QFrame(this);
    m_pPicFrame->setObjectName(QStringLiteral("picFrame"));
    m_pPicFrame->setFrameShape(QFrame::StyledPanel);
    m_pPicFrame->setFrameShadow(QFrame::Raised);
    layout->addWidget(m_pPicFrame);
    auto* inner = new QVBoxLayout(m_pPicFrame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setContentsMargins(10, 10, 10, 10);
    inner->setSpacing(5);
    auto* picArea = new QFrame(m_pPicFrame);
    picArea->setObjectName(QStringLiteral("frame"));
    picArea->setFrameShape(QFrame::StyledPanel);
    picArea->setFrameShadow(QFrame::Raised);
    auto* picAreaLayout = new QVBoxLayout(picArea);
    picAreaLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    picAreaLayout->setContentsMargins(0, 0, 0, 0);
    m_pPicLayout = new QHBoxLayout;
    m_pPicLayout->setObjectName(QStringLiteral("horizontalLayout"));
    picAreaLayout->addLayout(m_pPicLayout);
    inner->addWidget(picArea, 1);
    m_pTextLayout = new QVBoxLayout;
    m_pTextLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_pTextLayout->setSpacing(10);
    m_pTextLayout->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(m_pTextLayout);
    setStyleSheet(QLatin1String(kNormal));
    if (withCheckBox) {
        checkBox = new QCheckBox(this);
        checkBox->setStyleSheet(QStringLiteral("QCheckBox::indicator{subcontrol-position: left top}"));
        // The check box sits on the tile itself, outside any layout, at a fixed offset over the
        // frame's corner.
        checkBox->move(15, 15);
        checkBox->raise();
        connect(checkBox, &QCheckBox::clicked, this, &FaceShowPictrueWdt::checkStateChanged);
    }
    // Not yet in any layout, so it has no owner until AddInfoRow places it.
    infoGrid = new QGridLayout;
    infoGrid->setObjectName(QStringLiteral("infoGrid"));
    infoGrid->setHorizontalSpacing(6);
    // The tile starts at 182 by 188.
    SetPicSize(180, 186);
}

FaceShowPictrueWdt::~FaceShowPictrueWdt()
{
    // A grid never placed in a layout has no owner, so only then is it deleted here.
    if (!m_infoPlaced)
        delete infoGrid;
}

void FaceShowPictrueWdt::SetSelected(bool selected)
{
    setStyleSheet(QLatin1String(selected ? kSelected : kNormal));
}

void FaceShowPictrueWdt::SetContent(const QList<QPixmap>& pictures, const QStringList& texts)
{
    // Adds to whatever is already there; nothing is removed, so each call appends more labels.
    for (const QPixmap& pic : pictures) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("picLabel"));
        label->setFixedSize(picWidth, picHeight);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setPixmap(pic);
        m_pPicLayout->addWidget(label, 0);
    }
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        QLabel* label = plainLabel(this, text);
        label->setObjectName(QStringLiteral("picText"));
        label->setToolTip(text);
        m_pTextLayout->addWidget(label, 0);
    }
    // Labels created after the check box stack above it, so it is raised again to stay visible.
    if (checkBox)
        checkBox->raise();
}

void FaceShowPictrueWdt::AddInfoRow(int row, const QString& caption, const QString& text)
{
    if (!m_infoPlaced) {
        m_pTextLayout->addLayout(infoGrid);
        m_infoPlaced = true;
    }
    // The caption keeps its whole width; the value takes the rest and is elided there.
    QLabel* captionLabel = plainLabel(this, caption);
    captionLabel->setObjectName(QStringLiteral("picInfoCaption"));
    captionLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    infoGrid->addWidget(captionLabel, row, 0, Qt::AlignLeft | Qt::AlignTop);
    // Column 1 takes all spare width while the caption column keeps its minimum.
    infoGrid->setColumnStretch(1, 1);
    auto* value = new ElidedValueLabel(this, text);
    value->setObjectName(QStringLiteral("picInfoValue"));
    infoGrid->addWidget(value, row, 1, Qt::AlignTop);
}

void FaceShowPictrueWdt::SetAlarmSource(const QString& source)
{
    AddInfoRow(0, tr("Alarm Source"), source);
}

void FaceShowPictrueWdt::SetTime(const QString& time)
{
    AddInfoRow(1, tr("Time"), time);
}

void FaceShowPictrueWdt::SetPicSize(int width, int height)
{
    picWidth = width;
    picHeight = height;
    // The whole tile is fixed here, so it no longer grows or shrinks with its contents.
    setFixedSize(width + 2, height + 2);
}
