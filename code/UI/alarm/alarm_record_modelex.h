#pragma once
// Table model of the latest alarms (pop-up list and "Latest Alarm" tab): check, time, source,
// type, level, remarks and preview columns, the level filter, and the preview windows.
#include "modelex.h"
#include "svc_rec_alarm.h"
#include "svc_types.h"
#include <QList>
#include <QMap>
#include <QPointer>
#include <vector>
#include <QTableView>
#include <QWidget>

class WidgetForm;

class ALarmRecordModelEx : public ModelEx
{
    Q_OBJECT
public:
    enum Column
    {
        ColCheck = 0,
        ColTime,
        ColSource,
        ColType,
        ColLevel,
        ColRemarks,
        ColPreview,
        ColCount
    };

    ALarmRecordModelEx(QTableView* view, QList<CAlarmBean>* alarms, QObject* parent = nullptr);
    ~ALarmRecordModelEx() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Level filter: rows whose level is not in the level set are hidden (the text is ignored).
    void FilterRows(const QString& keyword) override;

    void ToggleAllChecked();

    // Parent of the preview windows (the view unless set), e.g. the pop-up's main window.
    QWidget* ParentWidget() const;
    void SetParentWidget(QWidget* widget) { m_pParentWidget = widget; }

    void OpenPreview(CHN_ID channel, N_TIME_T alarmTime);
    void FitPreviewToView(WidgetForm* pPlayWdt);
    const QMap<CHN_ID, WidgetForm*>& PreviewWindows() const { return m_previews; }

    QList<long long> m_listChecked;    // identifiers of the checked alarms, in check order
    QList<long long> m_listNoPicture;  // alarms without pictures
    QList<int> m_listLevel;            // levels whose rows are shown

public slots:
    void OnChangePos(int a, int b);

protected:
    void ReorderRows(const std::vector<int>& order) override;
    bool MovesRows() const override;

public slots:
    void openPictureResultSlot(int channel, N_TIME_T time, ALARM_TYPE_E type, bool found);
    void getAlarmInfoSlot(int row);
    void openPreviewSlot(int row);
    void wdtClosedSelfSlot(WidgetForm* pPlayWdt);
    void hideViewSlot();
    void closePlayView();

signals:
    void openPictureSignal(int channel, N_TIME_T time, ALARM_TYPE_E type);

private:
    QList<CAlarmBean>* m_pAlarms = nullptr;
    QMap<CHN_ID, WidgetForm*> m_previews;
    QPointer<QWidget> m_pParentWidget;
};
