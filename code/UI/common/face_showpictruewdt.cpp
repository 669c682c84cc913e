#include "face_showpictruewdt.h"
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const char* kNormal = "#picFrame{border:2px solid rgb(224, 227, 230); background-color: #ffffff;}";
const char* kSelected = "#picFrame{border:2px solid rgb(255, 153, 51); background-color: #ffffff;}";
} // namespace

FaceShowPictrueWdt::FaceShowPictrueWdt(qint64 id, bool withCheckBox, QWidget* parent)
    : QWidget(parent)
    , id(id)
{
    setFixedSize(170, 244);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPicFrame = new QFrame(this);
    m_pPicFrame->setObjectName("picFrame");
    m_pPicFrame->setFrameShape(QFrame::StyledPanel);
    m_pPicFrame->setFrameShadow(QFrame::Raised);
    layout->addWidget(m_pPicFrame);
    auto* inner = new QVBoxLayout(m_pPicFrame);
    inner->setContentsMargins(6, 6, 6, 6);
    inner->setSpacing(4);
    m_pPicLayout = new QHBoxLayout;
    m_pPicLayout->setSpacing(4);
    m_pTextLayout = new QVBoxLayout;
    m_pTextLayout->setSpacing(2);
    inner->addLayout(m_pPicLayout);
    inner->addLayout(m_pTextLayout);
    setStyleSheet(QLatin1String(kNormal));
    if (withCheckBox) {
        checkBox = new QCheckBox(this);
        checkBox->move(15, 15);
        checkBox->setStyleSheet("QCheckBox::indicator{subcontrol-position: left top}");
        checkBox->raise();
        connect(checkBox, &QCheckBox::clicked, this, &FaceShowPictrueWdt::checkStateChanged);
    }
}

void FaceShowPictrueWdt::SetSelected(bool selected)
{
    setStyleSheet(QLatin1String(selected ? kSelected : kNormal));
}

void FaceShowPictrueWdt::SetContent(const QList<QPixmap>& pictures, const QStringList& texts)
{
    for (QLayout* l : {static_cast<QLayout*>(m_pPicLayout), static_cast<QLayout*>(m_pTextLayout)}) {
        while (QLayoutItem* item = l->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    for (const QPixmap& pic : pictures) {
        auto* label = new QLabel(m_pPicFrame);
        label->setObjectName(QStringLiteral("picLabel"));
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(pic);
        m_pPicLayout->addWidget(label);
    }
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        auto* label = new QLabel(m_pPicFrame);
        label->setObjectName(QStringLiteral("picText"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: #333333;"));
        label->setText(text);
        label->setToolTip(text);
        m_pTextLayout->addWidget(label);
    }
    if (checkBox)
        checkBox->raise();
}
