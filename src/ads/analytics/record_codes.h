#pragma once

#include "framework/data/ordered_map.h"

/// The two numbers by which the analytics server tells records apart.
struct RecordCode {
    /// Sends a record of this code, followed by the parameters.
    void Post(const TextMap& parameters = {}) const;

    int moduleId;
    int actionId;
};

/// Every record that the host sends by itself.
struct RecordCodes {
    static constexpr RecordCode kVersionCheckBegun{1000, 1001};
    static constexpr RecordCode kVersionCheckEnded{1000, 1002};
    static constexpr RecordCode kUpdateBegun{1000, 1003};
    static constexpr RecordCode kUpdateEnded{1000, 1004};
    static constexpr RecordCode kLoginInit{1000, 1005};
    static constexpr RecordCode kLoginClick{1000, 1006};
    static constexpr RecordCode kRewardOffered{2000, 2001};
    static constexpr RecordCode kRewardClick{2000, 2002};
    static constexpr RecordCode kRewardStarted{2000, 2003};
    static constexpr RecordCode kRewardEnded{2000, 2004};
    static constexpr RecordCode kInterstitial{2000, 2005};
    static constexpr RecordCode kLevelStart{30000, 30001};
    static constexpr RecordCode kLevelFinish{30000, 30002};
};
