import type { TFunction } from 'i18next';
import type { ApiClient } from '@/api/core';
import { fetchPracticeSession, fetchSessionResult, type CorrectAnswer } from '@/api/practice';
import { canPrintHtmlDocument, downloadHtmlDocument, escapeHtml, fileNameFromTitle, printHtmlDocument } from '@/services';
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

const STYLE = `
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

/** The worksheet as one self-contained page; every inserted text is escaped. */
export function buildWorksheetHtml(worksheet: PracticeWorksheet, withAnswers: boolean, t: TFunction): string {
  const count = worksheet.questions.length;
  const subtitle = count === 1 ? t('practices:worksheet.questionCountOne', { count }) : t('practices:worksheet.questionCountOther', { count });
  const questions = worksheet.questions
    .map(
      (question) =>
        `<section class="question"><p class="prompt"><span class="number">${question.position + 1}.</span> ${escapeHtml(question.questionText)}</p>` +
        (question.optionsText ? `<p class="options">${escapeHtml(question.optionsText)}</p>` : '') +
        '<div class="answer-line"></div></section>',
    )
    .join('\n');
  const key = withAnswers
    ? `<section class="answer-key"><h2>${escapeHtml(t('practices:worksheet.answerKey'))}</h2><ol>${worksheet.questions
        .map((question) => `<li>${escapeHtml(question.answerText ?? '-')}</li>`)
        .join('')}</ol></section>`
    : '';
  return `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>${escapeHtml(worksheet.title)}</title><style>${STYLE}</style></head>
<body><h1>${escapeHtml(worksheet.title)}</h1><p class="subtitle">${escapeHtml(subtitle)}</p>
${questions}
${key}
</body></html>`;
}

export function worksheetFileName(title: string, withAnswers: boolean): string {
  return `${fileNameFromTitle(title, 'worksheet')}${withAnswers ? '-answers' : ''}.html`;
}

/**
 * Prints the worksheet in a browser; in the desktop host it is downloaded, and the host's
 * download path asks where to save it under a safe name.
 */
export async function exportPracticeWorksheetAsPdf(worksheet: PracticeWorksheet, withAnswers: boolean, t: TFunction): Promise<void> {
  const html = buildWorksheetHtml(worksheet, withAnswers, t);
  if (canPrintHtmlDocument()) await printHtmlDocument(html);
  else downloadHtmlDocument(worksheetFileName(worksheet.title, withAnswers), html);
}
