/*
 * Builds a form with the snapshot on top and a grid of caption and value labels below it. The grid
 * holds the member's fixed fields, five hidden rows for custom attributes, a snapshot heading, and
 * the alarm's source, time and similarity. ShowRecord fills the labels from one alarm. It asks the
 * service manager for the custom property definitions on every call, and shows a property row only
 * when that property is enabled and the member has a value for it.
 */
#include "face_recordblackdetail.h"
#include "CCommonUtil.h"
#include "common_log.h"
#include "face_libform.h"
#include "face_recordpicture.h"
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <list>

namespace {
// Plain text format makes names or values containing markup characters display literally instead
// of being read as rich text.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}
} // namespace

FaceRecordBlackDetail::FaceRecordBlackDetail(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FaceRecordBlackDetail"));
    resize(398, 554);
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    // The layout's default left margin is kept; top, right and bottom margins are set to zero.
    int left = 0;
    top->getContentsMargins(&left, nullptr, nullptr, nullptr);
    top->setContentsMargins(left, 0, 0, 0);
    labelPic = new QLabel(this);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(FaceRecordPicture::kDetailW, FaceRecordPicture::kDetailH);
    top->addWidget(labelPic);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    // Puts a caption in column 0 and, when a value pointer is given, a new value label in column
    // 1, stored through that pointer. A null value pointer gives a caption-only row, as for the
    // snapshot heading. The captions are marked with QT_TR_NOOP and translated here with tr.
    const auto row = [&](int r, const char* caption, const char* captionText, QLabel** value, const char* valueName) {
        grid->addWidget(plainLabel(this, QLatin1String(caption), captionText ? tr(captionText) : QString()), r, 0);
        if (value) {
            *value = plainLabel(this, QLatin1String(valueName));
            grid->addWidget(*value, r, 1);
        }
    };
    row(0, "label_2", QT_TR_NOOP("Name"), &oName, "oName");
    row(1, "label_4", QT_TR_NOOP("Gender"), &oGender, "oGender");
    row(2, "label_6", QT_TR_NOOP("Date of Birth"), &oBirth, "oBirth");
    row(3, "label_10", QT_TR_NOOP("Native Place"), &oOrigo, "oOrigo");
    row(4, "label_8", QT_TR_NOOP("ID No."), &oId, "oId");
    // Rows 5 to 9 hold the five custom attribute slots; slot i shows the property with id i + 1,
    // and every slot starts hidden.
    for (int i = 0; i < 5; ++i) {
        labelProperty[i] = plainLabel(this, QStringLiteral("labelProperty%1").arg(i + 1));
        oProperty[i] = plainLabel(this, QStringLiteral("oProperty%1").arg(i + 1));
        grid->addWidget(labelProperty[i], 5 + i, 0);
        grid->addWidget(oProperty[i], 5 + i, 1);
        labelProperty[i]->hide();
        oProperty[i]->hide();
    }
    row(10, "label_12", QT_TR_NOOP("Snapshot Details"), nullptr, nullptr);
    row(11, "label_13", QT_TR_NOOP("Alarm Source"), &oAlarmSrc, "oAlarmSrc");
    row(12, "label_15", QT_TR_NOOP("Time"), &oTime, "oTime");
    row(13, "label_17", QT_TR_NOOP("Similarity"), &oSimilar, "oSimilar");
    top->addLayout(grid);
    top->addStretch(1);
}

FaceRecordBlackDetail::~FaceRecordBlackDetail() = default;

void FaceRecordBlackDetail::ShowRecord(const CFaceAlarmLogInfo& record)
{
    labelPic->setPixmap(FaceRecordPicture::DetailSnapshot(record));
    const CFaceInfo& m = record.member;
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    oName->setText(text(m.strName));
    oGender->setText(FaceLibForm::GenderText(m.nGender != 0));
    oBirth->setText(text(m.strBirthday));
    oId->setText(text(m.strIdNo));
    // Native place is country, province and city joined by single spaces.
    oOrigo->setText(QStringLiteral("%1 %2 %3").arg(text(m.strCountry), text(m.strProvince), text(m.strCity)));
    oAlarmSrc->setText(text(record.alarmSource));
    oTime->setText(text(CCommonUtil::GetLocalTimeString(record.alarmTime)));
    // The similarity is shown as an unsigned whole number with a percent sign, for example 87
    // becomes "87%".
    oSimilar->setText(QStringLiteral("%1%").arg(quint32(record.similarity)));

    std::list<CCustomProperty> props;
    CServiceManager::GetInstance()->GetAllCustomProperty(props);
    for (const CCustomProperty& p : props) {
        // Only ids 1 to 5 have a slot; any other id is logged and skipped. For example, id 3 maps
        // to slot index 2.
        if (p.lPropertyId < 1 || p.lPropertyId > 5) {
            QV_LOG(3, QStringLiteral("Invalid face custom attribute [%1]").arg(p.lPropertyId));
            continue;
        }
        const int n = int(p.lPropertyId) - 1;
        const auto value = m.mapProperty.find(p.lPropertyId);
        // A slot is shown only when the property is enabled and the member has a value for it;
        // otherwise it is hidden, and its old text stays out of sight.
        const bool shown = p.nEnable != 0 && value != m.mapProperty.end();
        if (shown) {
            labelProperty[n]->setText(text(p.strPropertyName));
            oProperty[n]->setText(text(value->second));
        }
        labelProperty[n]->setVisible(shown);
        oProperty[n]->setVisible(shown);
    }
}
