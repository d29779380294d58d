#pragma once

#include <string_view>

namespace footing {

/// The working values of one design run: the plan sizes and design loads, set once,
/// and the check quantities of the latest pass that reached them.
struct FootingResults {
    double A = 0;   ///< plan area of the plain footing, m2
    double BP = 0;  ///< short side of the plain footing, m
    double LP = 0;  ///< long side of the plain footing, m
    double LR = 0;  ///< long side of the reinforced pad, m
    double BR = 0;  ///< short side of the reinforced pad, m
    double qu = 0;  ///< ultimate net pressure under the pad, t/m2
    double Mu = 0;  ///< design moment of a 1 m strip at the column face, t.m per m

    double dm = 0;                    ///< effective depth, m
    double xs = 0;                    ///< pad length beyond the shear section, m
    double Qs = 0;                    ///< shear force per metre, t/m
    double qs = 0;                    ///< shear stress, t/m2
    double qcu = 0;                   ///< allowable shear stress, t/m2
    double ap = 0;                    ///< punching section side along LR, m
    double bp = 0;                    ///< punching section side along BR, m
    double Qup = 0;                   ///< punching force, t
    double Sp = 0;                    ///< area of the punching faces, m2
    double qup = 0;                   ///< punching stress, t/m2
    double qcup = 0;                  ///< allowable punching stress, t/m2
    std::string_view punchingStatus;  ///< "punch safe" or "punch unsafe"
    double La = 0;                    ///< anchorage measure, cm
};

}  // namespace footing
