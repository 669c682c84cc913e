#pragma once
// Texts of the service library's result codes.
#include <QMap>
#include <QObject>
#include <QString>
#include <list>
#include <memory>
#include "svc_rec_common.h"

class TxtErrCode : public QObject
{
    Q_OBJECT
public:
    // The single instance. Its table is built on first use when nobody built it yet;
    // the shell builds it up front on the GUI thread (Rebuild).
    static TxtErrCode* GetInstance();
    // Called after a change of language and when the main window goes: the texts are
    // built again in the language now installed. The instance itself stays, so a pointer
    // another thread still holds remains valid.
    static void DelInstance();
    // Builds the table in the language now installed and publishes it; GUI thread,
    // at start-up and right after a new translation is installed.
    static void Rebuild();

    // Safe from any thread.
    QString GetText(int code) const;
    QString GetEmbeddedText(int code) const;
    QString GetBatchResultText(const std::list<CBatchTaskResult>& results) const;

private:
    using Table = QMap<int, QString>;
    TxtErrCode() = default;
    static std::shared_ptr<const Table> BuildTable();
    std::shared_ptr<const Table> CurrentTable() const;

    // Read-only once published; replaced as a whole, freed when its last reader lets go.
    std::shared_ptr<const Table> m_table;
};
