#pragma once
// Editor strip under the current row of the week grid: the row's eight periods as typed times,
// a resource box per period, a "Copy To:" list and a Delete button.
#include "svc_rec_recplan.h"
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class TimeSection;

class RecPlanTimeSection : public QWidget
{
    Q_OBJECT
public:
    explicit RecPlanTimeSection(QWidget* parent = nullptr);
    ~RecPlanTimeSection() override;

    void SetTimeSection(const CPlanPeriods& periods);
    void GetTimeSection(CPlanPeriods& periods) const;
    void SetResourceList(const QStringList& items);
    void ShowResourceBox(bool show);
    QString GetResourceText(int index) const;
    void ShowDeleteBtn(bool show);
    void SetCopyItems(const QStringList& items);
    void AddCopyItem(const QString& item);
    void EnableCopy(bool on);

    TimeSection* oTimeSection[8] = {};
    QComboBox* resourceBox[8] = {};   // comboBox1 .. comboBox8
    QLabel* label = nullptr;
    QComboBox* comboBox = nullptr;
    QPushButton* oDeleteBtn = nullptr;

signals:
    void del_row();
    void copy_to(int index);
    void sel_resource(int index);
    void edit_timesection();

public slots:
    void on_oDeleteBtn_clicked();
    void on_comboBox_activated(int index);
    void OnTimeEdited();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
