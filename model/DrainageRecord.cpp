/*
 * Compares drainage records field by field and reads one from a model file. Both work on the same
 * fields except m_resultantSlope, which is read but not compared, so records that differ only
 * there are equal.
 */
#include "model/DrainageRecord.h"

#include "model/CompFile.h"

bool CDrainageRecord::operator==(const CDrainageRecord& o) const {
    return m_calculateHead == o.m_calculateHead && m_drainageKind == o.m_drainageKind &&
           m_firstSlope == o.m_firstSlope && m_baseSlope == o.m_baseSlope && m_secondSlope == o.m_secondSlope &&
           m_layout == o.m_layout && m_pipeValue1 == o.m_pipeValue1 && m_pipeParam1 == o.m_pipeParam1 &&
           m_pipeValue2 == o.m_pipeValue2 && m_pipeParam2 == o.m_pipeParam2 && m_drainOption == o.m_drainOption &&
           m_drainValue == o.m_drainValue && m_drainSpacing == o.m_drainSpacing &&
           m_drainFailureProbability == o.m_drainFailureProbability && m_managedHead == o.m_managedHead;
}

CompFile& operator>>(CompFile& file, CDrainageRecord& d) {
    // The order of this chain is the order of the fields in the file; moving one would shift every
    // value after it.
    file >> d.m_calculateHead >> d.m_drainageKind >> d.m_firstSlope >> d.m_baseSlope >> d.m_secondSlope >> d.m_layout >>
        d.m_pipeValue1 >> d.m_pipeParam1 >> d.m_pipeValue2 >> d.m_pipeParam2 >> d.m_drainOption >> d.m_drainValue >>
        d.m_drainSpacing >> d.m_drainFailureProbability >> d.m_managedHead >> d.m_resultantSlope;
    return file;
}
