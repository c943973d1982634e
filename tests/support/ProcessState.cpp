#include "support/ProcessState.h"

#include "app/CRIUtil.h"
#include "audio/Library.h"
#include "net/DataServer.h"
#include "support/MainThreadPump.h"

void endSound() {
  CRIUtil::finalizeAll();
  // The application's own start brings the library up apart from the middleware's count.
  audio::Library::getInstance().finalize();
}

void endRequests() {
  drainLateCompletions();
  DataServer::getInstance()->forgetTokenRenewal();
}
