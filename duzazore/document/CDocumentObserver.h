#pragma once
// The windows of a payroll document follow its selection, its data and its
// presentation list through this interface; the document tells every
// subscriber synchronously, in the order of subscription.
class CDuzazoreDoc;

class CDocumentObserver {
public:
    virtual ~CDocumentObserver() = default;
    // A new current employee and period (period -1 when unchanged).
    virtual void OnSelectionChanged(CDuzazoreDoc& /*doc*/, int /*employee*/, int /*period*/) { }
    // The data changed; the current selection is given.
    virtual void OnDataChanged(CDuzazoreDoc& /*doc*/, int /*employee*/, int /*period*/) { }
    // The document became modified or unmodified.
    virtual void OnModifiedChanged(CDuzazoreDoc& /*doc*/) { }
    // Around a change of the presentation list: after = false before it.
    virtual void OnPresentationsChanging(CDuzazoreDoc& /*doc*/, bool /*after*/) { }
};
