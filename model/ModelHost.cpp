/*
 * Answers for a model without windows: No to questions, OK otherwise.
 */
#include "model/ModelHost.h"

// The mask drops the icon bits: 36 & 0xF is 4.
int ModelHost::MessageBox(const std::string&, int type) { return (type & 0xF) == BoxYesNo ? AnswerNo : AnswerOk; }

ModelHost& ModelHost::Silent() {
    static ModelHost host;
    return host;
}
