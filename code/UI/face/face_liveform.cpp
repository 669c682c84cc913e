#include "face_liveform.h"
#include <QLabel>
#include <QVBoxLayout>

FaceLiveForm::FaceLiveForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceLiveForm"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Realtime Monitoring"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

FaceLiveForm::~FaceLiveForm() = default;

void FaceLiveForm::ResetPage() {}

void FaceLiveForm::ClosePage() {}
