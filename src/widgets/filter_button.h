// CFilterButton: a filter-preset button (ids 401-412) that holds a filter index and shows the filter's
// width as its caption; a right click assigns another filter through CFilterDlg, or, while a second
// receiver is in use, applies the preset to receiver B (WM_COMMAND 1416 + n to the owner).
// CFilterDlg: the modal "Filter Button Assignments" dialog: a list of the filter table's rows.
#pragma once

#include <string>

#include "platform/dialog.h"
#include "widgets/bistate_button.h"

class CFilterButton : public CBiStateButton {
  public:
    // Stores the index and makes the caption; an index outside the family's range changes nothing.
    void SetFilterCaption(int index);
    int GetFilterIndex() const { return m_filterindex; }

  protected:
    void OnRButtonDown(UINT flags, CPoint point) override;

  private:
    int m_filterindex = 0;
};

class CFilterDlg : public CDialog {
  public:
    static constexpr UINT IDD = 2127;
    static constexpr int IDC_FILTER_LIST = 3059;
    static constexpr int IDC_PROMPT = 3235;

    CFilterDlg();
    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_prompt;
    // On entry the 1-based filter index to preselect; after OK the 0-based list position (-1: none).
    int m_selection = -1;
};

// The caption of a row of the main filter table: the number at the start of its name, "%1.2f" below 20,
// else "%3.0f". Empty for a row outside the table.
std::string FilterRowCaption(int row);
