/*
 * Ties each sending request type to the KivSdkMgr call for its page, reached from a button through
 * Request::Send. The two markers deactivate the object they sit on in Start.
 */
#include "ui/home/red/RedEntryButtons.h"

#include "engine/object/GameObject.h"
#include "host/KivSdkMgr.h"

namespace Nimbra {

namespace RedRequests {
// RedCashLotteryButton and RedCashTaskButton both send this request.
void CashTask::Send() {
    KivSdkMgr::OpenCashTask();
}
void Deposit::Send() {
    KivSdkMgr::OpenDeposit();
}
void Task::Send() {
    KivSdkMgr::OpenTask();
}
void Egg::Send() {
    KivSdkMgr::OpenEgg();
}
void Wheel::Send() {
    KivSdkMgr::OpenWheel();
}
void Dp::Send() {
    KivSdkMgr::OpenDp();
}
void Sign::Send() {
    KivSdkMgr::OpenSign();
}
void TLB::Send() {
    KivSdkMgr::OpenTLB();
}
}  // namespace RedRequests

void RedModuleFilter::Start() {
    gameObject().SetActive(false);
}

void KivRedModFitter::Start() {
    gameObject().SetActive(false);
}

}  // namespace Nimbra
