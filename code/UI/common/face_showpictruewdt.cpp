#include "face_showpictruewdt.h"
#include <QCheckBox>
#include <QFrame>
#include <QVBoxLayout>

namespace {
const char* kNormal = "#picFrame{border:2px solid rgb(224, 227, 230); background-color: #ffffff;}";
const char* kSelected = "#picFrame{border:2px solid rgb(255, 153, 51); background-color: #ffffff;}";
} // namespace

FaceShowPictrueWdt::FaceShowPictrueWdt(int id, bool withCheckBox, QWidget* parent)
    : QWidget(parent)
    , id(id)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pPicFrame = new QFrame(this);
    m_pPicFrame->setObjectName("picFrame");
    m_pPicFrame->setFrameShape(QFrame::StyledPanel);
    m_pPicFrame->setFrameShadow(QFrame::Raised);
    layout->addWidget(m_pPicFrame);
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
