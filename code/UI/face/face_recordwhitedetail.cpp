/*
 * Shows a whitelist record as its snapshot stretched to 380 x 250 with the face boxed, above
 * plain-text source and time labels. Unlike the pass-through details, it fetches nothing and uses
 * whatever picture bytes the record already holds.
 */
#include "face_recordwhitedetail.h"
#include "CCommonUtil.h"
#include "face_recordpicture.h"
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

FaceRecordWhiteDetail::FaceRecordWhiteDetail(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceRecordWhiteDetail"));
    resize(398, 446);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    int left = 0;
    // Keeps the layout's default left margin and zeroes the other three.
    top->getContentsMargins(&left, nullptr, nullptr, nullptr);
    top->setContentsMargins(left, 0, 0, 0);
    labelPic = new QLabel(this);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(FaceRecordPicture::kDetailW, FaceRecordPicture::kDetailH);
    // Centred, so the unscaled fallback picture sits in the middle when the snapshot does not
    // decode.
    labelPic->setAlignment(Qt::AlignCenter);
    top->addWidget(labelPic);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Plain text, so a source name containing markup is shown literally.
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        return l;
    };
    grid->addWidget(label("label_2", tr("Snapshot Details")), 0, 0);
    grid->addWidget(label("label_3", tr("Alarm Source")), 1, 0);
    oAlarmSrc = label("oAlarmSrc", QString());
    grid->addWidget(oAlarmSrc, 1, 1);
    grid->addWidget(label("label_5", tr("Time")), 2, 0);
    oTime = label("oTime", QString());
    grid->addWidget(oTime, 2, 1);
    top->addLayout(grid);
    top->addStretch(1);
}

FaceRecordWhiteDetail::~FaceRecordWhiteDetail() = default;

void FaceRecordWhiteDetail::ShowRecord(const CFaceAlarmLogInfo& record)
{
    // Each call decodes and scales the snapshot again; nothing is cached between records.
    labelPic->setPixmap(FaceRecordPicture::DetailSnapshot(record));
    oAlarmSrc->setText(QString::fromStdString(record.alarmSource));
    oTime->setText(QString::fromStdString(CCommonUtil::GetLocalTimeString(record.alarmTime)));
}
