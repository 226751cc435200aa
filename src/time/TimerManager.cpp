/*
 * Forwards each static call to the single TimerExecuter, after checking that Init has run and the
 * executer still exists. The only state kept here is one flag; timers and the record belong to the
 * executer. Init must come first, since it also creates the scene object that ticks the timers. A
 * call that finds no executer logs its own name and falls back to 0, false or no action.
 */
#include "time/TimerManager.h"

#include <string>
#include <utility>

#include "core/KLog.h"
#include "time/TimerExecuter.h"
#include "time/TimerExecuterComponent.h"

namespace Nimbra {

namespace {

// Stays true if the executer is dropped later, so it is read together with HasInstance.
bool s_initialized = false;

// The executer remembered by Init, or null (logged) before Init or after the
// instance was dropped.
TimerExecuter* Executer(const char* operation) {
    // Asking HasInstance before Instance lets a dropped executer be reported instead of being
    // requested again.
    if (!s_initialized || !TimerExecuter::HasInstance()) {
        KLog::E("[TimerManager]", std::string(operation) + "; called before Init");
        return nullptr;
    }
    return &TimerExecuter::Instance();
}

}  // namespace

void TimerManager::Init() {
    // A second load would count the login again and add the time away twice.
    if (IsInitialized()) {
        KLog::E("[TimerManager]", "Init; already initialized; ignored");
        return;
    }
    s_initialized = true;
    // The scene object drives the executer every frame from now on.
    TimerExecuterComponent::Instance();
    // Comes after the guard above because each load changes the record: it counts a login and adds
    // the time away.
    TimerExecuter::Instance().LoadData();
}

bool TimerManager::IsInitialized() {
    // Turns false again once the executer is gone, which lets a later Init set everything up anew.
    return s_initialized && TimerExecuter::HasInstance();
}

std::int32_t TimerManager::LoginCount() {
    auto* e = Executer("LoginCount");
    return e ? e->LoginCount() : 0;
}

std::int64_t TimerManager::OfflineSeconds() {
    auto* e = Executer("OfflineSeconds");
    return e ? e->OfflineSeconds() : 0;
}

void TimerManager::ClearOfflineTicks() {
    if (auto* e = Executer("ClearOfflineTicks")) e->ClearOfflineTicks();
}

void TimerManager::ClearData() {
    if (auto* e = Executer("ClearData")) e->ClearData();
}

void TimerManager::SaveOnExit() {
    if (auto* e = Executer("SaveOnExit")) e->SaveOnExit();
}

std::int32_t TimerManager::AddTimeout(std::function<void()> callback, float duration,
                                      TimerTickType tickType) {
    auto* e = Executer("AddTimeout");
    // TimerList issues ids from 1, so 0 cannot be mistaken for a timer. Without an executer the
    // callback is destroyed on return and never runs.
    return e ? e->AddTimeout(std::move(callback), duration, tickType) : 0;
}

void TimerManager::RemoveTimeout(std::int32_t id) {
    if (auto* e = Executer("RemoveTimeout")) e->RemoveTimeout(id);
}

bool TimerManager::ContainsTimeout(std::int32_t id) {
    auto* e = Executer("ContainsTimeout");
    return e && e->ContainsTimeout(id);
}

void TimerManager::SkipTimeout(std::int32_t id, float skipSec) {
    if (auto* e = Executer("SkipTimeout")) e->SkipTimeout(id, skipSec);
}

void TimerManager::WaitTimeout(std::int32_t id, float waitSec) {
    if (auto* e = Executer("WaitTimeout")) e->WaitTimeout(id, waitSec);
}

std::int32_t TimerManager::AddInterval(std::function<void()> callback, float intervalSec,
                                       TimerTickType tickType) {
    auto* e = Executer("AddInterval");
    // Intervals and timeouts are numbered by separate lists, so interval 1 and timeout 1 can exist
    // together; an id is only meaningful to the operations of its own kind.
    return e ? e->AddInterval(std::move(callback), intervalSec, tickType) : 0;
}

void TimerManager::RemoveInterval(std::int32_t id) {
    if (auto* e = Executer("RemoveInterval")) e->RemoveInterval(id);
}

bool TimerManager::ContainsInterval(std::int32_t id) {
    auto* e = Executer("ContainsInterval");
    return e && e->ContainsInterval(id);
}

void TimerManager::SkipInterval(std::int32_t id, float skipSec) {
    if (auto* e = Executer("SkipInterval")) e->SkipInterval(id, skipSec);
}

void TimerManager::WaitInterval(std::int32_t id, float waitSec) {
    if (auto* e = Executer("WaitInterval")) e->WaitInterval(id, waitSec);
}

void TimerManager::PauseInterval(std::int32_t id) {
    if (auto* e = Executer("PauseInterval")) e->PauseInterval(id);
}

void TimerManager::ResumeInterval(std::int32_t id) {
    if (auto* e = Executer("ResumeInterval")) e->ResumeInterval(id);
}

void TimerManager::ResetForTests() {
    // Clears the flag only. The executer and its scene object stay, so the next Init loads the
    // record into whichever executer exists.
    s_initialized = false;
}

}  // namespace Nimbra
