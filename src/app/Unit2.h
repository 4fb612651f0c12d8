/*
 * Declares the actions dialog as a TForm whose public members are pointers to its controls, all
 * null until the constructor builds them, plus one handler for each control event it answers.
 * Pointer enter and leave on the picture buttons go through a hover table. Clicks on the first
 * five pictures and on two of the check boxes have their own handlers. main creates the dialog
 * with Application->CreateForm after the main window, and other code reaches it through
 * frmActions.
 */
#pragma once

#include "app/General.h"
#include "app/HoverImage.h"
#include "app/HoverTable.h"
#include "toolkit/Events.h"
#include "toolkit/TCheckBox.h"
#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "toolkit/TImageList.h"
#include "toolkit/TLabel.h"
#include "toolkit/TMemo.h"
#include "toolkit/TOpenDialog.h"
#include "toolkit/TRadioButton.h"
#include "toolkit/TRadioGroup.h"

// The actions dialog: what happens when a countdown reaches zero. Its controls are the only
// place the settings live; whoever needs one reads the control itself, when it needs it.
class TfrmActions : public TForm {
    Q_OBJECT
public:
    TfrmActions();
    ~TfrmActions() override;

    // Components, in layout order.
    TImage* Image1 = nullptr;
    TLabel* Label3 = nullptr;
    THoverImage* HoverImage1 = nullptr;
    THoverImage* HoverImage2 = nullptr;
    THoverImage* HoverImage3 = nullptr;
    THoverImage* HoverImage4 = nullptr;
    THoverImage* HoverImage5 = nullptr;
    THoverImage* HoverImage6 = nullptr;
    THoverImage* HoverImage7 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TMemo* Memo1 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TEdit* Edit1 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TCheckBox* CheckBox6 = nullptr;
    TCheckBox* CheckBox7 = nullptr;
    TEdit* Edit2 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TEdit* Edit3 = nullptr;
    // Art.h names embedded lists after these two: four 32x32 pictures (tick, cross, question mark,
    // closed folder) and one 24x24 open folder.
    TImageList* ImageList1 = nullptr;
    TImageList* ImageList2 = nullptr;
    TOpenDialog* OpenDialog1 = nullptr;
    TOpenDialog* OpenDialog2 = nullptr;

    void FormCreate(QObject* Sender);
    void Image1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Label3MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void CheckBox2Click(QObject* Sender);
    void CheckBox4Click(QObject* Sender);
    void HoverImage1Click(QObject* Sender);
    void HoverImage2Click(QObject* Sender);
    void HoverImage3Click(QObject* Sender);
    void HoverImage4Click(QObject* Sender);
    void HoverImage5Click(QObject* Sender);
    void HoverImage1MouseEnter(QObject* Sender);
    void HoverImage1MouseLeave(QObject* Sender);
    void HoverImage2MouseEnter(QObject* Sender);
    void HoverImage2MouseLeave(QObject* Sender);
    void HoverImage3MouseEnter(QObject* Sender);
    void HoverImage3MouseLeave(QObject* Sender);
    void HoverImage4MouseEnter(QObject* Sender);
    void HoverImage4MouseLeave(QObject* Sender);
    void HoverImage7MouseEnter(QObject* Sender);
    void HoverImage7MouseLeave(QObject* Sender);

    void MakeRedIm(THoverImage* image);

private:
    void createComponents();
    // Its rows hold control and image-list pointers, as the set-time dialog's table shows, so it
    // can only be built once createComponents() has run.
    HoverTable hoverTable();

    HoverTable m_hover;
    // The program's one services object (AppServices), as every routine reaches it.
    platform::Services& m_services = AppServices();
};

// Stays unset in the build that defines TAVORINE_MAIN_WINDOW_ALONE, since main then creates no
// actions dialog.
extern TfrmActions* frmActions;
