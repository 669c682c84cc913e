#include "face_showpictruewdt.h"
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const char* kNormal = "#picFrame{border:2px solid rgb(224, 227, 230); background-color: #ffffff;}";
const char* kSelected = "#picFrame{border:2px solid rgb(255, 153, 51); background-color: #ffffff;}";

QLabel* plainLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    return label;
}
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
        checkBox->move(15, 15);
        checkBox->raise();
        connect(checkBox, &QCheckBox::clicked, this, &FaceShowPictrueWdt::checkStateChanged);
    }
    infoGrid = new QGridLayout;
    infoGrid->setObjectName(QStringLiteral("infoGrid"));
    SetPicSize(180, 186);
}

FaceShowPictrueWdt::~FaceShowPictrueWdt()
{
    if (!m_infoPlaced)
        delete infoGrid;
}

void FaceShowPictrueWdt::SetSelected(bool selected)
{
    setStyleSheet(QLatin1String(selected ? kSelected : kNormal));
}

void FaceShowPictrueWdt::SetContent(const QList<QPixmap>& pictures, const QStringList& texts)
{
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
    if (checkBox)
        checkBox->raise();
}

void FaceShowPictrueWdt::AddInfoRow(int row, const QString& caption, const QString& text)
{
    if (!m_infoPlaced) {
        m_pTextLayout->addLayout(infoGrid);
        m_infoPlaced = true;
    }
    // The caption keeps its width; a long value is cut at the tile's edge.
    QLabel* captionLabel = plainLabel(this, caption);
    captionLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    infoGrid->addWidget(captionLabel, row, 0, Qt::AlignLeft | Qt::AlignTop);
    infoGrid->setColumnStretch(1, 1);
    QLabel* value = plainLabel(this, text);
    value->setToolTip(text);
    infoGrid->addWidget(value, row, 1, Qt::AlignLeft | Qt::AlignTop);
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
    setFixedSize(width + 2, height + 2);
}
