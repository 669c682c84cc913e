/*
 * Declares the Clip dialog, which is built from one channel, a begin and end time, a source and a
 * record type, and starts a single download for the edited range. Form holds its widgets.
 */
#pragma once
// "Clip": downloads one marked stretch of the recording a pane plays back.
#include "dialog_ex.h"
#include "CServiceManager.h"

class QDateTimeEdit;
class QPushButton;
class QRadioButton;
class CustomEdit;

class RecordCut : public DialogEx
{
    Q_OBJECT
public:
    RecordCut(CHN_ID chn, N_TIME_T begin, N_TIME_T end, int source, int recordType, QWidget* parent = nullptr);
    ~RecordCut() override;

    struct Form
    {
        CustomEdit* oCameraName = nullptr;
        QDateTimeEdit* oStartTime = nullptr;
        QDateTimeEdit* oEndTime = nullptr;
        QRadioButton* oInstant = nullptr;
        QRadioButton* oHigh = nullptr;
        QRadioButton* oLow = nullptr;
        QPushButton* btnOk = nullptr;
        QPushButton* btnCancel = nullptr;
    };
    Form* ui = nullptr;

public slots:
    void onBtnOkClicked();
    void onBtnCancelClicked();

private:
    void BuildForm();

    CHN_ID m_chnId = 0;
    int m_source = 0;
    int m_recordType = 0;
    // Record settings loaded in the constructor and passed back when the chosen speed is saved.
    CRecordParam m_recordParam;
};
