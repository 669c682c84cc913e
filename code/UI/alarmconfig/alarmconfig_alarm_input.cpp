/*
 * Form for one device's alarm inputs. Load fills the input combo from the service's input list,
 * reads every input's settings into m_params and shows the chosen input's settings. Changing the
 * combo copies the matching record into m_current and shows it. Save sends the fields through the
 * service and, only when that succeeds, writes them into the matching cached records. m_current is
 * the one record the fields show and Save sends, and the labels share one width that FitLabels
 * sets at construction and on each show.
 */
#include "alarmconfig_alarm_input.h"
#include "custom_edit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <QShowEvent>


AlarmInput::AlarmInput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AlarmInput"));
    resize(297, 193);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto* h4 = new QHBoxLayout();
    h4->setObjectName(QStringLiteral("horizontalLayout_4"));
    outer->addLayout(h4);
    auto* rows = new QVBoxLayout();
    rows->setObjectName(QStringLiteral("verticalLayout"));
    h4->addLayout(rows);
    h4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // Each label made here is added to m_labels so that FitLabels can give the whole label column
    // one width.
    auto fixedLabel = [this](const QString& text, const char* name, QWidget* parent) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QLatin1String(name));
        m_labels.append(label);
        return label;
    };
    // Adds one row to the label column; b may be null, as it is for the check box row.
    auto row = [&](const char* name, QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout();
        h->setObjectName(QLatin1String(name));
        h->addWidget(a);
        if (b)
            h->addWidget(b);
        rows->addLayout(h);
    };
    oSwitchInIdCombo = new QComboBox(this);
    oSwitchInIdCombo->setObjectName(QStringLiteral("oSwitchInIdCombo"));
    oSwitchInIdCombo->setFixedWidth(140);
    row("horizontalLayout_25", fixedLabel(tr("Select Alarm"), "label_18", this), oSwitchInIdCombo);
    oAlarmNameEdit = new CustomEdit(this);
    oAlarmNameEdit->setObjectName(QStringLiteral("oAlarmNameEdit"));
    oAlarmNameEdit->setFixedWidth(140);
    row("horizontalLayout_26", fixedLabel(tr("Alarm Name"), "label_19", this), oAlarmNameEdit);
    oAlarmIdEdit = new CustomEdit(this);
    oAlarmIdEdit->setObjectName(QStringLiteral("oAlarmIdEdit"));
    oAlarmIdEdit->setFixedWidth(140);
    row("horizontalLayout_2", fixedLabel(tr("Alarm ID"), "label_20", this), oAlarmIdEdit);
    oStatusCombo = new QComboBox(this);
    oStatusCombo->setObjectName(QStringLiteral("oStatusCombo"));
    oStatusCombo->setFixedWidth(140);
    row("horizontalLayout_28", fixedLabel(tr("Status"), "label_21", this), oStatusCombo);
    oEnableCheck = new QCheckBox(tr("Enable Alarm Input"), this);
    oEnableCheck->setObjectName(QStringLiteral("oEnableCheck"));
    oEnableCheck->setMinimumWidth(140);
    row("horizontalLayout_29", oEnableCheck, nullptr);

    oAlarmNameEdit->SetRule(EDIT_RULE_WORD_SPACE, 20, 1);
    oAlarmIdEdit->SetRule(EDIT_RULE_ANY, 20, 1);
    oStatusCombo->setView(new QListView(oStatusCombo));
    oSwitchInIdCombo->setView(new QListView(oSwitchInIdCombo));
    m_current = tagAlarmInputParam();
    m_params.clear();
    // The item data 1 and 2 are the status values themselves: ShowCurrent maps status 1 to index 0
    // and status 2 to index 1, and Save reads the data back.
    oStatusCombo->addItem(tr("N.O."), 1);
    oStatusCombo->addItem(tr("N.C."), 2);
    // When Load clears and refills the combo, the calls this connection causes find m_params
    // already emptied and change nothing, which is why Load calls changeBySwitchId itself at the
    // end.
    connect(oSwitchInIdCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &AlarmInput::changeBySwitchId);
    FitLabels();
}

void AlarmInput::showEvent(QShowEvent* event)
{
    FitLabels();   // the style sheet's font is known once polished
    QWidget::showEvent(event);
}

void AlarmInput::FitLabels()
{
    // The width is at least 100 pixels. Each label needs its text advance plus its contents
    // margins, twice its margin and 4 more pixels: a 90-pixel text with no margins needs 94, so
    // 100 is used.
    int width = 100;
    for (QLabel* label : qAsConst(m_labels))
        width = qMax(width, label->fontMetrics().horizontalAdvance(label->text()) + label->contentsMargins().left() +
                                label->contentsMargins().right() + 2 * label->margin() + 4);
    for (QLabel* label : qAsConst(m_labels))
        label->setFixedWidth(width);
}

int AlarmInput::Load(int deviceId)
{
    m_params.clear();
    CServiceManager* svc = CServiceManager::GetInstance();
    std::list<CResourceBean> inputs;
    const int r = svc->DevGetSwitchInList(static_cast<long long>(deviceId), inputs);
    // This is emitted with whatever list came back, before the result is checked, so listeners are
    // told even when the call fails.
    emit showInputNumberSig(inputs);
    if (r != 0)
        return r;
    // With no inputs, Load returns before clear(), so the combo keeps the entries from the
    // previous device.
    if (inputs.empty())
        return 1;
    oSwitchInIdCombo->clear();
    for (const CResourceBean& in : inputs)
        oSwitchInIdCombo->addItem(tr("Alarm Input %1").arg(in.number + 1), static_cast<int>(in.number));
    const int got = svc->DevGetAlarmInputConfig(static_cast<long long>(deviceId), m_params);
    if (got != 0)
        return got;
    if (m_params.empty())
        return 1;
    // The records may come in any order: show the one of the chosen input.
    const tagAlarmInputParam& first = m_params.front();
    m_current.enable = first.enable;
    m_current.reserved = first.reserved;
    m_current.status = first.status;
    m_current.name = first.name;
    m_current.alarmId = first.alarmId;
    ShowCurrent();
    changeBySwitchId();
    return 0;
}

void AlarmInput::changeBySwitchId()
{
    if (oSwitchInIdCombo->currentIndex() < 0)
        return;
    const long long index = oSwitchInIdCombo->currentData().toLongLong();
    bool found = false;
    // Every matching record is copied in turn, so with duplicates the last one wins; with no match
    // the fields keep the previous values.
    for (const tagAlarmInputParam& p : m_params) {
        if (p.inputIndex != index)
            continue;
        m_current.enable = p.enable;
        m_current.reserved = p.reserved;
        m_current.status = p.status;
        m_current.name = p.name;
        m_current.alarmId = p.alarmId;
        found = true;
    }
    if (found)
        ShowCurrent();
}

void AlarmInput::ShowCurrent()
{
    oEnableCheck->setChecked(m_current.enable != 0);
    oAlarmIdEdit->setText(QString::fromStdString(m_current.alarmId));
    oAlarmNameEdit->setText(QString::fromStdString(m_current.name));
    // A status other than 1 or 2 leaves the combo with no choice.
    oStatusCombo->setCurrentIndex(m_current.status == 1 || m_current.status == 2 ? m_current.status - 1 : -1);
}

int AlarmInput::Save(int deviceId)
{
    // Everything sent comes from the form, except reserved, which keeps the value of the record
    // last shown.
    m_current.inputIndex = oSwitchInIdCombo->currentData().toLongLong();
    m_current.enable = oEnableCheck->isChecked() ? 1 : 0;
    m_current.alarmId = oAlarmIdEdit->text().toUtf8().toStdString();
    m_current.name = oAlarmNameEdit->text().toUtf8().toStdString();
    m_current.status = oStatusCombo->currentData().toInt();
    const int r = CServiceManager::GetInstance()->DevSetAlarmInputConfig(static_cast<long long>(deviceId), m_current);
    if (r != 0)
        return r;
    // The cache changes only after the service accepts the values, so switching back to this input
    // later shows what was saved.
    for (tagAlarmInputParam& p : m_params)
        if (p.inputIndex == m_current.inputIndex) {
            p.enable = m_current.enable;
            p.alarmId = m_current.alarmId;
            p.name = m_current.name;
            p.status = m_current.status;
        }
    return 0;
}
