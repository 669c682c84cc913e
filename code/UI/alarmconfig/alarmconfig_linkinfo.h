#pragma once
// "Basic Info" step of the alarm plan wizard: name, time template, alarm sound and its text of
// expressions, on/off and remarks.
#include "CServiceManager.h"
#include <QMap>
#include <QWidget>

class CustomCheck;
class CustomEdit;
class MulitLineEdit;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTextEdit;
class SoundTextEdit;

class AlarmConfigLinkInfo : public QWidget
{
    Q_OBJECT
public:
    explicit AlarmConfigLinkInfo(QWidget* parent = nullptr);
    ~AlarmConfigLinkInfo() override;

    void SetPlanInfo(const CAlarmPlanInfo& plan);
    void GetPlanInfo(CAlarmPlanInfo& plan);
    bool CheckName();
    // True when the service refuses the name for this plan (its message shown).
    bool CheckNameExist(long long planId);
    int GetTemplateIndex() const;
    void ClearTemplate();

    CustomEdit* oNameEdit = nullptr;
    QComboBox* cbxTemplate = nullptr;
    QTextEdit* oTempDesc = nullptr;
    QRadioButton* btnEnableSound = nullptr;
    QRadioButton* btnDisableSound = nullptr;
    SoundTextEdit* oSoundTextEdit = nullptr;
    QPushButton* btnExpression = nullptr;
    CustomCheck* checkEnable = nullptr;
    MulitLineEdit* oDescEdit = nullptr;
    QMenu* ExpressionMenu() const { return m_pMenu; }

private slots:
    void OnActiveTemplate();
    void OnSoundTextChanged();
    void OnTriggered(QAction* action);

private:
    void InitTemplates();
    void RefreshExpMenu();
    void ConvertSoundText(bool toStored, QString& text) const;
    QString ShownForm(int n) const;

    QButtonGroup* m_pSoundGroup = nullptr;
    QMap<int, QString> m_mapExpNames;
    QMenu* m_pMenu = nullptr;
    bool m_bTemplateConnected = false;
};
