/*
 * A dialog that edits a hot spot's name and colour code and shows its linked channel name as
 * read-only; it also holds the colour tables used to draw elements. The constructor fills the
 * fields from its own copy of the point. OK writes the name and colour back into that copy, sends
 * it to the service, and closes only on success. GetColorText and GetColors both pass codes
 * through validCode, so any code outside 0 to 6 is treated as 0, the Green entry.
 */
#include "map_pointedit.h"
#include "CServiceManager.h"
#include "custom_edit.h"
#include "pop_info.h"
#include "pop_msg.h"
#include "txt_errcode.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The four colours of one colour code: border and fill in the normal and the selected state.
struct ColorRow
{
    QColor border;
    QColor fill;
    QColor selectedBorder;
    QColor selectedFill;
};

// Row i belongs to colour code i, in the same order as the names in GetColorText.
const ColorRow kColors[7] = {
    {{115, 203, 72, 255}, {114, 193, 75, 102}, {69, 152, 29, 255}, {94, 188, 47, 255}},
    {{255, 255, 255, 255}, {255, 255, 255, 178}, {255, 255, 255, 255}, {255, 255, 255, 255}},
    {{230, 0, 0, 255}, {241, 142, 137, 127}, {234, 61, 61, 255}, {235, 108, 101, 255}},
    {{242, 211, 5, 255}, {231, 202, 5, 127}, {216, 190, 20, 255}, {238, 210, 23, 255}},
    {{103, 178, 255, 255}, {61, 139, 220, 166}, {68, 125, 249, 255}, {120, 186, 255, 255}},
    {{153, 153, 153, 255}, {96, 100, 104, 127}, {101, 101, 101, 255}, {154, 154, 154, 255}},
    {{94, 94, 94, 255}, {57, 56, 56, 127}, {51, 51, 51, 255}, {77, 77, 77, 255}},
};

// The unsigned cast turns negative codes into very large values, so one comparison covers both
// ends: -3 and 9 both give 0, while 4 stays 4.
int validCode(int code)
{
    return static_cast<unsigned>(code) < 7u ? code : 0;
}

} // namespace

QString MapPointEdit::GetColorText(int colorCode)
{
    switch (validCode(colorCode)) {
    case 1:
        return tr("White");
    case 2:
        return tr("Red");
    case 3:
        return tr("Yellow");
    case 4:
        return tr("Blue");
    case 5:
        return tr("Gray");
    case 6:
        return tr("Black");
    default:
        return tr("Green");
    }
}

void MapPointEdit::GetColors(int colorCode, QColor& border, QColor& fill, QColor& selectedBorder, QColor& selectedFill)
{
    const ColorRow& row = kColors[validCode(colorCode)];
    border = row.border;
    fill = row.fill;
    selectedBorder = row.selectedBorder;
    selectedFill = row.selectedFill;
}

MapPointEdit::MapPointEdit(const CEmapPointBean& point, QWidget* parent) : DialogEx(parent), m_point(point)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setObjectName(QStringLiteral("MapPointEdit"));
    resize(342, 205);
    auto* vbox = new QVBoxLayout(this);
    vbox->setObjectName(QStringLiteral("verticalLayout"));
    // -1 keeps the style's default for the left, right and bottom margins; only the top margin is
    // set.
    vbox->setContentsMargins(-1, 30, -1, -1);
    vbox->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    form->setHorizontalSpacing(12);
    form->setContentsMargins(20, 0, 20, 0);
    m_nameEdit = new CustomEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("oNameEdit"));
    m_chnEdit = new QLineEdit(this);
    m_chnEdit->setObjectName(QStringLiteral("oChnEdit"));
    m_chnEdit->setEnabled(false);
    m_colorBox = new QComboBox(this);
    m_colorBox->setObjectName(QStringLiteral("cbxColor"));
    auto* l1 = new QLabel(tr("Name"), this);
    l1->setObjectName(QStringLiteral("label"));
    auto* l3 = new QLabel(tr("Link Channel"), this);
    l3->setObjectName(QStringLiteral("label_3"));
    auto* l2 = new QLabel(tr("Color"), this);
    l2->setObjectName(QStringLiteral("label_2"));
    form->addRow(l1, m_nameEdit);
    form->addRow(l3, m_chnEdit);
    form->addRow(l2, m_colorBox);
    vbox->addLayout(form);
    vbox->addSpacerItem(new QSpacerItem(20, 35, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* hbox = new QHBoxLayout;
    hbox->setObjectName(QStringLiteral("horizontalLayout"));
    hbox->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_okBtn = new QPushButton(tr("OK"), this);
    m_okBtn->setObjectName(QStringLiteral("btnOK"));
    m_cancelBtn = new QPushButton(tr("Cancel"), this);
    m_cancelBtn->setObjectName(QStringLiteral("btnCancel"));
    hbox->addWidget(m_okBtn);
    hbox->addWidget(m_cancelBtn);
    vbox->addLayout(hbox);
    QMetaObject::connectSlotsByName(this);

    m_nameEdit->SetRule(EDIT_RULE_ANY, 64, 1);
    // Renamed after connectSlotsByName, so on_btnOK_clicked stays bound to the button under its
    // new name.
    m_okBtn->setObjectName(QStringLiteral("btnOk"));
    setWindowTitle(tr("Hot Spot Info"));
    SetTitle(windowTitle());
    m_colorBox->setView(new QListView(m_colorBox));

    CChannelBean chn;
    // If the channel lookup fails, the channel field is left empty.
    if (CServiceManager::GetInstance()->GetChnInfo(m_point.linkId, chn) == 0)
        m_chnEdit->setText(QString::fromStdString(chn.name));
    m_nameEdit->setText(QString::fromStdString(m_point.name));
    // Each item's data is its colour code, so lookups go by data rather than by row.
    for (int code = 0; code < 7; ++code)
        m_colorBox->addItem(GetColorText(code), code);
    // findData gives -1 for a stored colour outside 0 to 6, which leaves no item selected.
    m_colorBox->setCurrentIndex(m_colorBox->findData(m_point.color));
}

void MapPointEdit::on_btnOK_clicked()
{
    const QString name = m_nameEdit->text();
    if (name.isEmpty()) {
        PopInfo::GetInstance()->ShowMsg(PopMsg(0, tr("Please enter the hot spot name.")));
        return;
    }
    m_point.name = name.toStdString();
    // With nothing selected, as when the stored colour matched no item, the colour is saved as 0.
    m_point.color = m_colorBox->currentIndex() >= 0 ? m_colorBox->currentData().toInt() : 0;
    const int result = CServiceManager::GetInstance()->EmapModifyElement(m_point);
    if (result == 0) {
        accept();
        return;
    }
    // On failure the dialog stays open and keeps the edits.
    PopInfo::GetInstance()->ShowMsg(PopMsg(0, TxtErrCode::GetInstance()->GetText(result)));
}

void MapPointEdit::on_btnCancel_clicked()
{
    reject();
}
