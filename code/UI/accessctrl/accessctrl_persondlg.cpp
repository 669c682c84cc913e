/*
 * Dialog that adds a person or edits a stored one, chosen by the id passed in: -1 means add, and
 * any other id is read from the service and shown in the fields. OK checks the name, copies every
 * field back into `person` and sends it to the service as an add or a modify. The dialog closes
 * with accept only when that call returns 0, which is the result callers wait for before reloading
 * their lists.
 */
#include "accessctrl_persondlg.h"
#include "custom_edit.h"
#include "multiline_edit.h"
#include "pop_info.h"
#include "txt_errcode.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

AccessCtrlPersonDlg::AccessCtrlPersonDlg(COMMON_ID personId, QWidget* parent)
    : DialogEx(parent), ui(new AccessCtrlPersonDlgUi)
{
    BuildUi();
    genderGroup = new QButtonGroup(this);
    genderGroup->addButton(ui->radioBtnMale);
    genderGroup->addButton(ui->radioBtnFemale);
    // The exclusive group keeps exactly one of male and female checked once ShowPerson has set
    // one.
    genderGroup->setExclusive(true);
    for (CustomEdit* edit : {ui->lineEditPersonName, ui->lineEditIdentityNo, ui->lineEdittTelephone,
                             ui->lineEditCompany, ui->lineEditDepartment})
        edit->SetRule(EDIT_RULE_ANY, 20, 1);
    ui->textEditDescription->SetLengthRange(40, 0);
    ui->star->setObjectName(QStringLiteral("Star"));

    // For a modify, personId is set before ACS_PERSON_GET because the read is keyed by it, and the
    // same id is later sent back with the modify.
    isAdd = personId == -1;
    if (!isAdd) {
        person.personId = personId;
        const int r = CServiceManager::GetInstance()->ACSPersonCtrl(ACS_PERSON_GET, person);
        if (r != 0) {
            // Without the stored person a modify would overwrite it with empty fields.
            PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
            // Cancel still works, so the user can only close the dialog.
            ui->btnOk->setEnabled(false);
        }
    }
    ShowPerson();
}

AccessCtrlPersonDlg::~AccessCtrlPersonDlg()
{
    delete ui;
}

// Lays out label and field pairs in grid rows 0 to 6, with OK and Cancel right-aligned below.
void AccessCtrlPersonDlg::BuildUi()
{
    setObjectName(QStringLiteral("AccessCtrlPersonDlg"));
    resize(333, 370);
    setWindowTitle(tr("Personal Info"));
    ui->verticalLayout = new QVBoxLayout(this);
    ui->verticalLayout->setSpacing(20);
    ui->verticalLayout->setContentsMargins(14, 50, 20, 20);

    auto* top = new QHBoxLayout;
    auto* starColumn = new QVBoxLayout;
    ui->star = new QPushButton(this);
    ui->star->setObjectName(QStringLiteral("star"));
    ui->star->setFocusPolicy(Qt::NoFocus);
    starColumn->addWidget(ui->star);
    starColumn->addStretch(1);
    top->addLayout(starColumn);

    ui->gridLayout = new QGridLayout;
    ui->gridLayout->setSpacing(10);
    auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [this](const char* name) {
        auto* e = new CustomEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    ui->label_2 = label(tr("Name"), "label_2");
    ui->lineEditPersonName = edit("lineEditPersonName");
    ui->label = label(tr("Gender"), "label");
    ui->radioBtnMale = new QRadioButton(tr("Male"), this);
    ui->radioBtnMale->setObjectName(QStringLiteral("radioBtnMale"));
    ui->radioBtnFemale = new QRadioButton(tr("Female"), this);
    ui->radioBtnFemale->setObjectName(QStringLiteral("radioBtnFemale"));
    auto* genders = new QHBoxLayout;
    genders->setSpacing(3);
    genders->addWidget(ui->radioBtnMale);
    genders->addWidget(ui->radioBtnFemale);
    genders->addStretch(1);
    ui->label_3 = label(tr("ID Number"), "label_3");
    ui->lineEditIdentityNo = edit("lineEditIdentityNo");
    ui->label_4 = label(tr("Phone Number"), "label_4");
    ui->lineEdittTelephone = edit("lineEdittTelephone");
    ui->label_5 = label(tr("Company"), "label_5");
    ui->lineEditCompany = edit("lineEditCompany");
    ui->label_6 = label(tr("Department"), "label_6");
    ui->lineEditDepartment = edit("lineEditDepartment");
    ui->label_7 = label(tr("Remarks"), "label_7");
    ui->label_7->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    ui->label_7->setMinimumHeight(20);
    ui->textEditDescription = new MulitLineEdit(this);
    ui->textEditDescription->setObjectName(QStringLiteral("textEditDescription"));
    ui->textEditDescription->setAcceptRichText(false);
    ui->gridLayout->addWidget(ui->label_2, 0, 0);
    ui->gridLayout->addWidget(ui->lineEditPersonName, 0, 1);
    ui->gridLayout->addWidget(ui->label, 1, 0);
    ui->gridLayout->addLayout(genders, 1, 1);
    ui->gridLayout->addWidget(ui->label_3, 2, 0);
    ui->gridLayout->addWidget(ui->lineEditIdentityNo, 2, 1);
    ui->gridLayout->addWidget(ui->label_4, 3, 0);
    ui->gridLayout->addWidget(ui->lineEdittTelephone, 3, 1);
    ui->gridLayout->addWidget(ui->label_5, 4, 0);
    ui->gridLayout->addWidget(ui->lineEditCompany, 4, 1);
    ui->gridLayout->addWidget(ui->label_6, 5, 0);
    ui->gridLayout->addWidget(ui->lineEditDepartment, 5, 1);
    ui->gridLayout->addWidget(ui->label_7, 6, 0);
    ui->gridLayout->addWidget(ui->textEditDescription, 6, 1);
    top->addLayout(ui->gridLayout, 1);
    ui->verticalLayout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ui->btnOk = new QPushButton(tr("OK"), this);
    ui->btnOk->setObjectName(QStringLiteral("btnOk"));
    ui->btnCancel = new QPushButton(tr("Cancel"), this);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ui->btnOk);
    buttons->addWidget(ui->btnCancel);
    ui->verticalLayout->addLayout(buttons);

    // The tab chain follows the grid from top to bottom and ends on OK, then Cancel.
    setTabOrder(ui->lineEditPersonName, ui->radioBtnMale);
    setTabOrder(ui->radioBtnMale, ui->radioBtnFemale);
    setTabOrder(ui->radioBtnFemale, ui->lineEditIdentityNo);
    setTabOrder(ui->lineEditIdentityNo, ui->lineEdittTelephone);
    setTabOrder(ui->lineEdittTelephone, ui->lineEditCompany);
    setTabOrder(ui->lineEditCompany, ui->lineEditDepartment);
    setTabOrder(ui->lineEditDepartment, ui->textEditDescription);
    setTabOrder(ui->textEditDescription, ui->btnOk);
    setTabOrder(ui->btnOk, ui->btnCancel);
    // Wires on_btnOk_clicked and on_btnCancel_clicked through the object names btnOk and btnCancel
    // set above.
    QMetaObject::connectSlotsByName(this);
}

void AccessCtrlPersonDlg::ShowPerson()
{
    // A new person starts with empty fields and male checked.
    if (isAdd) {
        for (CustomEdit* edit : {ui->lineEditPersonName, ui->lineEditIdentityNo, ui->lineEdittTelephone,
                                 ui->lineEditCompany, ui->lineEditDepartment})
            edit->clear();
        ui->textEditDescription->clear();
        ui->radioBtnMale->setChecked(true);
        return;
    }
    ui->lineEditPersonName->setText(QString::fromStdString(person.name));
    // Any nonzero gender shows as male and zero as female, matching the 1/0 that on_btnOk_clicked
    // writes back.
    if (person.gender != 0)
        ui->radioBtnMale->setChecked(true);
    else
        ui->radioBtnFemale->setChecked(true);
    ui->lineEditIdentityNo->setText(QString::fromStdString(person.idNumber));
    ui->lineEdittTelephone->setText(QString::fromStdString(person.phone));
    ui->lineEditCompany->setText(QString::fromStdString(person.company));
    ui->lineEditDepartment->setText(QString::fromStdString(person.department));
    ui->textEditDescription->setPlainText(QString::fromStdString(person.remarks));
}

void AccessCtrlPersonDlg::on_btnOk_clicked()
{
    // The name is trimmed only for this test, so a name of spaces alone is refused while the
    // stored name keeps its spaces. All other fields may be left empty.
    if (ui->lineEditPersonName->text().trimmed().isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the name.")));
        return;
    }
    person.name = ui->lineEditPersonName->text().toStdString();
    // Gender is written as 1 for male and 0 for female.
    person.gender = ui->radioBtnMale->isChecked() ? 1 : 0;
    person.idNumber = ui->lineEditIdentityNo->text().toStdString();
    person.phone = ui->lineEdittTelephone->text().toStdString();
    person.company = ui->lineEditCompany->text().toStdString();
    person.department = ui->lineEditDepartment->text().toStdString();
    person.remarks = ui->textEditDescription->toPlainText().toStdString();
    // For an add, personId is never set in this dialog; for a modify it still holds the id set in
    // the constructor.
    const int r = CServiceManager::GetInstance()->ACSPersonCtrl(isAdd ? ACS_PERSON_ADD : ACS_PERSON_MODIFY, person);
    if (r != 0) {
        // On failure the dialog stays open with the entered values, so the user can correct them
        // and press OK again.
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(r)));
        return;
    }
    accept();
}

void AccessCtrlPersonDlg::on_btnCancel_clicked()
{
    // Closing with reject tells callers nothing changed, so they skip their reload.
    reject();
}
