// A file prompter with scripted answers that records what the file actions asked: the dialog
// requests, the questions (caption and text) and the error boxes.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/actions/file/file_prompter.h"

namespace formulant::testing {

// Stands in for the interactive file prompter in tests, so that file actions run without a person
// at the screen. Creating one installs it through SetFilePrompter, and destroying it puts the
// previous prompter back. A test queues its answers first; open and save dialogs share one queue,
// questions have another, and both are used up in order. Requests and messages are recorded for
// the test to inspect afterwards.
class ScriptedFilePrompter : public IMathFilePrompter {
 public:
  struct Question {
    std::u16string Caption;
    std::u16string Text;
    bool WithCancel = false;
  };

  ScriptedFilePrompter() : FPrevious(SetFilePrompter(this)) {}
  // Nested instances must be destroyed in reverse order of creation, or an outdated prompter is
  // put back.
  ~ScriptedFilePrompter() override { SetFilePrompter(FPrevious); }

  // The next dialog's answer: a file and a filter index, or a cancel (nothing).
  void AnswerDialog(std::optional<TFileDialogAnswer> AAnswer) { FDialogAnswers.push_back(std::move(AAnswer)); }
  void AnswerQuestion(TPromptAnswer AAnswer) { FQuestionAnswers.push_back(AAnswer); }

  std::optional<TFileDialogAnswer> OpenFileName(const TFileDialogRequest& ARequest) override {
    return Dialog(ARequest, false);
  }
  std::optional<TFileDialogAnswer> SaveFileName(const TFileDialogRequest& ARequest) override {
    return Dialog(ARequest, true);
  }
  TPromptAnswer Ask(QWidget*, const std::u16string& ACaption, const std::u16string& AText, bool AWithCancel) override {
    Questions.push_back({ACaption, AText, AWithCancel});
    if (FQuestionAnswers.empty()) {
      ADD_FAILURE() << "an unexpected question";
      // Cancel is returned only when the question offered it. The failure is non-fatal, so the
      // calling code still needs an answer it can handle.
      return AWithCancel ? TPromptAnswer::paCancel : TPromptAnswer::paNo;
    }
    const TPromptAnswer answer = FQuestionAnswers.front();
    FQuestionAnswers.pop_front();
    return answer;
  }
  void ShowError(QWidget*, const std::u16string& ACaption, const std::u16string& AText) override {
    Errors.push_back({ACaption, AText, false});
  }
  void ShowInformation(QWidget*, const std::u16string& ACaption, const std::u16string& AText) override {
    Informations.push_back({ACaption, AText, false});
  }

  // Check this at the end of a test: an answer left over means that an expected dialog or question
  // never came.
  bool AllAnswersUsed() const { return FDialogAnswers.empty() && FQuestionAnswers.empty(); }

  std::vector<TFileDialogRequest> Requests;
  // Runs parallel to Requests: entry i is true when request i came from SaveFileName.
  std::vector<bool> RequestIsSave;
  std::vector<Question> Questions;
  std::vector<Question> Errors;
  std::vector<Question> Informations;

 private:
  std::optional<TFileDialogAnswer> Dialog(const TFileDialogRequest& ARequest, bool ASave) {
    Requests.push_back(ARequest);
    RequestIsSave.push_back(ASave);
    if (FDialogAnswers.empty()) {
      ADD_FAILURE() << "an unexpected file dialog";
      return std::nullopt;
    }
    std::optional<TFileDialogAnswer> answer = FDialogAnswers.front();
    FDialogAnswers.pop_front();
    return answer;
  }

  IMathFilePrompter* FPrevious;
  std::deque<std::optional<TFileDialogAnswer>> FDialogAnswers;
  std::deque<TPromptAnswer> FQuestionAnswers;
};

}  // namespace formulant::testing
