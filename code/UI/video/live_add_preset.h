#pragma once
// "Add Preset": number and name of a preset to store at the camera's current position.
#include "dialog_ex.h"
#include "svc_rec_ptz.h"
#include <QCoreApplication>
#include <QMap>

class CustomEdit;
class QLabel;
class QPushButton;

class Ui_LiveAddPreset
{
    Q_DECLARE_TR_FUNCTIONS(LiveAddPreset)

public:
    QLabel* oNumberEdit = nullptr;
    CustomEdit* oNumber = nullptr;
    QLabel* oIpAddressLabel = nullptr;
    CustomEdit* oName = nullptr;
    QPushButton* oOkBtn = nullptr;
    QPushButton* oCancelBtn = nullptr;
    void setupUi(QDialog* dialog);
};

class LiveAddPreset : public DialogEx
{
    Q_OBJECT
public:
    explicit LiveAddPreset(QWidget* parent = nullptr);
    ~LiveAddPreset() override;

    // Keeps the channel and reads its presets (for the name check).
    void SetChannel(CHN_ID chn);
    // The entered number and name.
    void GetPresetInfo(CResourceBean& preset) const;

    Ui_LiveAddPreset* ui = nullptr;

private slots:
    void on_oOkBtn_clicked();
    void on_oCancelBtn_clicked();

private:
    CHN_ID m_chn = -1;
    QMap<int, QString> m_presets;
};
