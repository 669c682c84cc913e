#pragma once
// Test-only control of the recording plans' copy jobs.

namespace SvcTesting {

// Finishes every queued copy job now: its plans are stored and its events delivered.
void FinishCopyJobs();

} // namespace SvcTesting
