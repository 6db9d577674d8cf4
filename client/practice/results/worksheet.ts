import type { TFunction } from 'i18next';
import type { ApiClient } from '@/api/core';
import { fetchPracticeSession, fetchSessionResult, type CorrectAnswer } from '@/api/practice';
import { boundedFileName, canPrintHtmlDocument, downloadHtmlDocument, fileNameFromTitle, fixedMarkup, html, printHtmlDocument, type HtmlFragment } from '@/services';
import { describeAnswer, describeQuestion } from './describe';

export interface WorksheetQuestion {
  position: number;
  questionText: string;
  optionsText: string | null;
  answerText: string | null;
}

export interface PracticeWorksheet {
  title: string;
  questions: WorksheetQuestion[];
}

export async function fetchPracticeWorksheetData(
  client: ApiClient,
  sessionId: string,
  withAnswers: boolean,
  t: TFunction,
): Promise<PracticeWorksheet> {
  const session = await fetchPracticeSession(client, sessionId);
  const items = [...(session.items ?? [])].sort((a, b) => a.position - b.position);
  const answers = new Map<string, CorrectAnswer | null>();
  if (withAnswers) {
    for (const attempt of (await fetchSessionResult(client, sessionId)).attempts) answers.set(attempt.exerciseItemId, attempt.correctAnswer);
  }
  return {
    title: t('practices:worksheet.title'),
    questions: items.map((item) => {
      const { questionText, optionsText } = describeQuestion(item);
      const correct = withAnswers ? answers.get(item.id) : undefined;
      const answerText = correct ? describeAnswer(item, correct) : '';
      return { position: item.position, questionText, optionsText, answerText: answerText === '' ? null : answerText };
    }),
  };
}

const STYLE = fixedMarkup`
body { font-family: -apple-system, Helvetica, Arial, sans-serif; color: #1a1a1a; padding: 32px; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 16px; margin: 32px 0 12px; page-break-before: always; break-before: page; }
.subtitle { color: #666; font-size: 12px; margin: 0 0 24px; }
.question { padding: 14px 0; border-bottom: 1px solid #ddd; }
.prompt { font-size: 14px; margin: 0 0 6px; }
.number { font-weight: 700; margin-right: 4px; }
.options { font-size: 13px; color: #444; margin: 0 0 10px; white-space: pre-wrap; }
.answer-line { border-bottom: 1px solid #999; height: 22px; }
.answer-key ol { padding-left: 20px; font-size: 13px; }
.answer-key li { margin-bottom: 6px; white-space: pre-wrap; }
`;

/** The worksheet as one self-contained page, every value in it escaped by the builder. */
export function buildWorksheetHtml(worksheet: PracticeWorksheet, withAnswers: boolean, t: TFunction): HtmlFragment {
  const subtitle = t('practices:worksheet.questionCount', { count: worksheet.questions.length });
  const questions = worksheet.questions.map(
    (question) =>
      html`<section class="question"><p class="prompt"><span class="number">${question.position + 1}.</span> ${question.questionText}</p>${
        question.optionsText ? html`<p class="options">${question.optionsText}</p>` : ''
      }<div class="answer-line"></div></section>\n`,
  );
  const key = withAnswers
    ? html`<section class="answer-key"><h2>${t('practices:worksheet.answerKey')}</h2><ol>${worksheet.questions.map(
        (question) => html`<li>${question.answerText ?? '-'}</li>`,
      )}</ol></section>`
    : '';
  return html`<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>${worksheet.title}</title><style>${STYLE}</style></head>
<body><h1>${worksheet.title}</h1><p class="subtitle">${subtitle}</p>
${questions}
${key}
</body></html>`;
}

export function worksheetFileName(title: string, withAnswers: boolean): string {
  return boundedFileName(fileNameFromTitle(title, 'worksheet'), withAnswers ? '-answers.html' : '.html');
}

/**
 * Prints the worksheet in a browser; in the desktop host it is downloaded, and the host's
 * download path asks where to save it under a safe name.
 */
export async function exportPracticeWorksheetAsPdf(worksheet: PracticeWorksheet, withAnswers: boolean, t: TFunction): Promise<void> {
  const page = buildWorksheetHtml(worksheet, withAnswers, t);
  if (canPrintHtmlDocument()) await printHtmlDocument(page);
  else downloadHtmlDocument(worksheetFileName(worksheet.title, withAnswers), page);
}
