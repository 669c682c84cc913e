#pragma once
// The e-map family's hooks for the other families and the test control.
#include <set>
#include "svc_rec_alarm.h"
#include "svc_rec_emap.h"
#include <QByteArray>
#include <QString>
#include <vector>

namespace svc {
namespace emap {

// An alarm was stored: the related-alarm index follows; raises 54 on group 9 when its source
// has a hot spot and the logged-in user may read that source.
void alarmStored(const CAlarmBean& alarm);
// Alarms were acknowledged or inserted in bulk: the index is read again on next use.
void alarmsChanged();

// Devices or channels were deleted: hot spots standing for any of these ids go, and the maps
// they were on are reported changed (53 on group 9).
void resourcesDeleted(const std::set<long long>& ids);

// Seed pictures drawn by our code (cached per process): a floor plan of the given size.
QByteArray drawPlan(int width, int height, const char* format, const QString& title, int variant);

// The store was emptied and seeded anew: positions kept in memory are dropped.
void storeReseeded();

// Test control.
// Moves the element's clear mark to now and stores n new alarms on its source (hot spots).
bool setElementAlarms(long long id, int n);
// Adds n hot spots of the demo cameras to a map in one transaction; their ids.
std::vector<long long> addHotSpots(long long mapId, int n);
// Writes the positions kept in memory now.
void flushPositions();
// Test control: rows of these picture ids are refused by PicDelElements (until reset).
void refusePicDeletes(const std::set<long long>& ids);

} // namespace emap
} // namespace svc
