#pragma once
// Pass-through face records: every face snapshot of the chosen cameras and period.
#include <QWidget>

class FaceRecordPassing : public QWidget
{
    Q_OBJECT
public:
    explicit FaceRecordPassing(QWidget* parent = nullptr);
    ~FaceRecordPassing() override;

    // Query conditions back to their defaults, no results, the detail hidden.
    void ResetPage();
};
