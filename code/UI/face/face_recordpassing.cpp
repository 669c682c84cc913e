#include "face_recordpassing.h"
#include <QLabel>
#include <QVBoxLayout>

FaceRecordPassing::FaceRecordPassing(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceRecordPassing"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Pass-Thru Records"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

FaceRecordPassing::~FaceRecordPassing() = default;

void FaceRecordPassing::ResetPage() {}
