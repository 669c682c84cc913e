#include "face_recordform.h"
#include <QVBoxLayout>

FaceRecordForm::FaceRecordForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceRecordForm"));
    new QVBoxLayout(this);
}

FaceRecordForm::~FaceRecordForm() = default;
