/*
 * Builds the member edit dialog in code, fills it from one stored face record and, on OK, sends
 * the edited fields back through the service manager. The constructor lays out the fields and adds
 * the ID-type choices before ShowFaceInfo, so its findData lookup can match. It also keeps the
 * library id and the original record; the original supplies the face id and, when the date was not
 * changed, the stored birthday. Custom attribute rows are shown only for enabled attributes the
 * member already holds, and only shown rows are written back.
 */
#include "face_libmemberdlg.h"
#include "CServiceManager.h"
#include "common_log.h"
#include "common_typed_time_filter.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FaceLibMemberDlg::FaceLibMemberDlg(qint64 libId, const CFaceInfo& info, QWidget* parent) : DialogEx(parent)
{
    setObjectName(QStringLiteral("FaceLibMemberDlg"));
    resize(448, 603);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 30, 14, 10);
    auto* grid = new QGridLayout;
    labelPic = new QLabel(this);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setFixedSize(154, 186);
    auto* picRow = new QHBoxLayout;
    picRow->addStretch(1);
    picRow->addWidget(labelPic);
    picRow->addStretch(1);
    grid->addLayout(picRow, 0, 0, 1, 2);
    oName = new QLineEdit(this);
    oName->setObjectName(QStringLiteral("oName"));
    grid->addWidget(new QLabel(tr("Name"), this), 1, 0);
    grid->addWidget(oName, 1, 1);
    radioMale = new QRadioButton(tr("Male"), this);
    radioMale->setObjectName(QStringLiteral("radioMale"));
    radioFemale = new QRadioButton(tr("Female"), this);
    radioFemale->setObjectName(QStringLiteral("radioFemale"));
    auto* genderRow = new QHBoxLayout;
    genderRow->addWidget(radioMale);
    genderRow->addWidget(radioFemale);
    genderRow->addStretch(1);
    grid->addWidget(new QLabel(tr("Gender"), this), 2, 0);
    grid->addLayout(genderRow, 2, 1);
    oBirth = new QDateEdit(this);
    oBirth->setObjectName(QStringLiteral("oBirth"));
    TypedTimeFilter::Install(oBirth);
    grid->addWidget(new QLabel(tr("Date of Birth"), this), 3, 0);
    grid->addWidget(oBirth, 3, 1);
    oCountry = new QLineEdit(this);
    oProvince = new QLineEdit(this);
    oCity = new QLineEdit(this);
    oCountry->setObjectName(QStringLiteral("oCountry"));
    oProvince->setObjectName(QStringLiteral("oProvince"));
    oCity->setObjectName(QStringLiteral("oCity"));
    auto* placeRow = new QHBoxLayout;
    for (QLineEdit* e : {oCountry, oProvince, oCity})
        e->setFixedWidth(80);
    placeRow->addWidget(oCountry);
    placeRow->addWidget(new QLabel(tr("Province"), this));
    placeRow->addWidget(oProvince);
    placeRow->addWidget(new QLabel(tr("City"), this));
    placeRow->addWidget(oCity);
    grid->addWidget(new QLabel(tr("Country"), this), 4, 0);
    grid->addLayout(placeRow, 4, 1);
    comboIdType = new QComboBox(this);
    comboIdType->setObjectName(QStringLiteral("comboIdType"));
    grid->addWidget(new QLabel(tr("ID Type"), this), 5, 0);
    grid->addWidget(comboIdType, 5, 1);
    oIdNo = new QLineEdit(this);
    oIdNo->setObjectName(QStringLiteral("oIdNo"));
    grid->addWidget(new QLabel(tr("ID No."), this), 6, 0);
    grid->addWidget(oIdNo, 6, 1);
    // Five fixed slots: slot n holds the attribute whose id is n + 1, so grid rows 7 to 11 carry
    // attribute ids 1 to 5.
    for (int n = 0; n < kPropertySlots; ++n) {
        labelProperty[n] = new QLabel(this);
        labelProperty[n]->setObjectName(QStringLiteral("labelProperty%1").arg(n + 1));
        labelProperty[n]->setTextFormat(Qt::PlainText);
        oProperty[n] = new QLineEdit(this);
        oProperty[n]->setObjectName(QStringLiteral("oProperty%1").arg(n + 1));
        grid->addWidget(labelProperty[n], 7 + n, 0);
        grid->addWidget(oProperty[n], 7 + n, 1);
    }
    outer->addLayout(grid);
    outer->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &FaceLibMemberDlg::on_btnOk_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &FaceLibMemberDlg::on_btnCancel_clicked);

    comboIdType->setView(new QListView(comboIdType));
    // Must run before ShowFaceInfo, whose findData on the ID type needs the items already present.
    InitIdTypes();
    m_nLibId = libId;
    m_oInfo = info;
    ShowFaceInfo(info);
}

FaceLibMemberDlg::~FaceLibMemberDlg() = default;

void FaceLibMemberDlg::InitIdTypes()
{
    comboIdType->addItem(QIcon(), tr("ID No."), 0);
    comboIdType->addItem(QIcon(), tr("Passport"), 1);
    comboIdType->addItem(QIcon(), tr("Driver's License"), 2);
    comboIdType->addItem(QIcon(), tr("Other"), 3);
}

void FaceLibMemberDlg::ShowFaceInfo(const CFaceInfo& info)
{
    QPixmap pic;
    // An empty or undecodable picture leaves the label blank; a decoded photo is stretched to the
    // label's 154 by 186 size without keeping its aspect ratio.
    if (!info.baPicData.isEmpty() && pic.loadFromData(info.baPicData))
        labelPic->setPixmap(pic.scaled(154, 186, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    oName->setText(QString::fromStdString(info.strName));
    (info.nGender != 0 ? radioMale : radioFemale)->setChecked(true);
    // Dates are stored as yyyy/M/d, for example 1990/3/7; a string that does not parse leaves the
    // editor at whatever date it already held.
    const QDate birth = QDate::fromString(QString::fromStdString(info.strBirthday), QStringLiteral("yyyy/M/d"));
    if (birth.isValid())
        oBirth->setDate(birth);
    // Kept so OK can tell whether the operator touched the date: after a failed parse the editor
    // shows an unrelated date, and writing that back would overwrite the stored text.
    m_shownBirth = oBirth->date();
    oCountry->setText(QString::fromStdString(info.strCountry));
    oProvince->setText(QString::fromStdString(info.strProvince));
    oCity->setText(QString::fromStdString(info.strCity));
    // An ID type not among the four items gives index -1 and leaves the combo empty; OK then sends
    // type 0.
    comboIdType->setCurrentIndex(comboIdType->findData(info.nIdType));
    oIdNo->setText(QString::fromStdString(info.strIdNo));

    std::list<CCustomProperty> props;
    CServiceManager::GetInstance()->GetAllCustomProperty(props);
    for (const CCustomProperty& prop : props) {
        // Attribute ids outside 1 to 5 have no slot, so they are logged and skipped.
        if (prop.lPropertyId < 1 || prop.lPropertyId > kPropertySlots) {
            QV_LOG(3, QStringLiteral("Invalid face custom attribute [%1]").arg(prop.lPropertyId));
            continue;
        }
        const int n = int(prop.lPropertyId) - 1;
        const auto value = info.mapProperty.find(prop.lPropertyId);
        // A slot is shown only for an enabled attribute the member has a value for; slots whose id
        // the service did not list are not touched here.
        const bool shown = prop.nEnable != 0 && value != info.mapProperty.end();
        labelProperty[n]->setVisible(shown);
        oProperty[n]->setVisible(shown);
        if (shown) {
            labelProperty[n]->setText(QString::fromStdString(prop.strPropertyName));
            oProperty[n]->setText(QString::fromStdString(value->second));
        }
    }
}

void FaceLibMemberDlg::on_btnOk_clicked()
{
    // Name and ID number are required; an empty one shows a message and keeps the dialog open.
    if (oName->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter a name.")));
        return;
    }
    if (oIdNo->text().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter an ID number.")));
        return;
    }
    CFaceInfo rec;
    // Only the face id comes from the original record; every other field is rebuilt from the
    // editors, so fields without an editor, such as the picture data, stay at their defaults in
    // rec.
    rec.lFaceId = m_oInfo.lFaceId;
    rec.strName = oName->text().toStdString();
    // Gender is normalised to 1 or 0, whatever non-zero value was stored.
    rec.nGender = radioMale->isChecked() ? 1 : 0;
    // A stored date the editor could not show goes back as it was unless the operator changed it.
    rec.strBirthday = oBirth->date() == m_shownBirth ? m_oInfo.strBirthday
                                                     : oBirth->date().toString(QStringLiteral("yyyy/M/d")).toStdString();
    rec.strCountry = oCountry->text().toStdString();
    rec.strProvince = oProvince->text().toStdString();
    rec.strCity = oCity->text().toStdString();
    rec.nIdType = comboIdType->currentIndex() < 0 ? 0 : comboIdType->currentData().toInt();
    rec.strIdNo = oIdNo->text().toStdString();
    // A slot the fill hid carries an attribute the member has not or that is switched off.
    for (int n = 0; n < kPropertySlots; ++n)
        if (labelProperty[n]->isVisibleTo(this))
            rec.mapProperty[n + 1] = oProperty[n]->text().toStdString();
    // A non-zero result is turned into its error text and keeps the dialog open; only success
    // closes it with accept.
    const int ret = CServiceManager::GetInstance()->FaceEditInfo(m_nLibId, rec);
    if (ret != 0) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(ret)));
        return;
    }
    accept();
}

void FaceLibMemberDlg::on_btnCancel_clicked()
{
    reject();
}
