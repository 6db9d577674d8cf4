// The dialogue's script as plain text and as a printable page.
import { splitBySpans, savedItemsOf, type Dialogue, type DialogueSpanKind } from '@/api/dialogues';
import { PRODUCT_SITE_URL } from '@/components';
import { canPrintHtmlDocument, downloadHtmlDocument, escapeHtml, printHtmlDocument } from '@/services';

export interface ScriptWord {
  kind: DialogueSpanKind;
  headword: string;
  meaning: string;
}

export interface ScriptTexts {
  heading: string;
  words: string;
  footnote: string;
}

type ScriptDialogue = Pick<Dialogue, 'title' | 'context' | 'targetLanguage' | 'sourceLanguage' | 'turnCount' | 'turns'>;

const PRODUCT_NAME = 'Quillo';
const WEB_ADDRESS = PRODUCT_SITE_URL.replace(/^https?:\/\//u, '');

/** The learner's saved words and phrases of the dialogue, in order of first use, each once. */
export function scriptWordsOf(dialogue: Pick<Dialogue, 'turns'>): ScriptWord[] {
  return savedItemsOf(dialogue.turns ?? []).map((item) => ({ kind: item.kind, headword: item.surface, meaning: '' }));
}

export function dialogueAsPlainText(dialogue: Pick<Dialogue, 'title' | 'turns'>): string {
  const lines = [dialogue.title, ''];
  for (const turn of dialogue.turns ?? []) {
    lines.push(`${turn.speakerLabel}: ${turn.text}`);
    if (turn.translation) lines.push(`  ${turn.translation}`);
  }
  return lines.join('\n');
}

/** The title with every run of characters that are neither letters nor digits as "-", lower-cased. */
export function scriptFileName(title: string): string {
  const base = title
    .replace(/[^\p{L}\p{N}]+/gu, '-')
    .toLowerCase();
  return `${/[\p{L}\p{N}]/u.test(base) ? base : 'dialogue'}.html`;
}

const spanClass = (kind: DialogueSpanKind) => (kind === 'phrase' ? 'p' : 'w');

function turnLine(text: string, spans: Dialogue['turns'][number]['spans']): string {
  return splitBySpans(text, spans)
    .map((piece) =>
      piece.span ? `<span class="${spanClass(piece.span.kind)}">${escapeHtml(piece.text)}</span>` : escapeHtml(piece.text),
    )
    .join('');
}

const STYLE = `
@page { margin: 16mm 18mm; }
body { margin: 0; font-family: 'Courier New', Courier, monospace; color: #555659; background: #fff; font-size: 12pt; line-height: 1.5; }
.mast { display: flex; align-items: baseline; gap: 10px; font-size: 9pt; letter-spacing: 3px; text-transform: uppercase; }
.mast .sp, .end .sp { flex: 1; }
.rule { height: 2px; background: #46584e; margin-top: 7px; }
h1 { margin: 20px 0 6px; font-size: 19pt; font-weight: normal; color: #24262a; letter-spacing: 0.3px; }
.meta { font-size: 8pt; letter-spacing: 2px; text-transform: uppercase; color: rgba(36,38,42,0.68); }
.t { display: flex; gap: 14px; margin-top: 13px; break-inside: avoid; page-break-inside: avoid; }
.who { width: 76px; flex-shrink: 0; font-size: 8pt; letter-spacing: 2px; text-transform: uppercase; color: rgba(36,38,42,0.68); text-align: right; padding-top: 3px; }
.said { flex: 1; border-left: 1px solid rgba(36,38,42,0.2); padding-left: 14px; }
.line { color: #24262a; }
.tr { margin-top: 3px; font-size: 10pt; font-style: italic; color: rgba(36,38,42,0.68); }
.w { text-decoration: underline; text-decoration-thickness: 1px; }
.p { text-decoration: underline double; }
.foot { margin-top: 24px; padding-top: 14px; border-top: 1px solid rgba(36,38,42,0.2); }
.lbl { font-size: 8pt; letter-spacing: 3px; text-transform: uppercase; color: rgba(36,38,42,0.68); }
.g { display: flex; gap: 11px; margin-top: 8px; break-inside: avoid; page-break-inside: avoid; }
.g .n { width: 14px; color: #46584e; font-size: 9pt; }
.g .hw { width: 160px; color: #24262a; }
.g .mn { flex: 1; font-size: 11pt; }
.end { margin-top: 20px; padding-top: 12px; border-top: 1px solid rgba(36,38,42,0.2); display: flex; gap: 10px; font-size: 8pt; letter-spacing: 1.5px; color: rgba(36,38,42,0.68); }
`;

/** The printable script: every inserted text escaped, every attribute double-quoted. */
export function buildDialogueWorksheet(dialogue: ScriptDialogue, words: readonly ScriptWord[], texts: ScriptTexts): string {
  const turns = (dialogue.turns ?? [])
    .map(
      (turn) =>
        `<div class="t"><div class="who">${escapeHtml(turn.speakerLabel)}</div>` +
        `<div class="said"><div class="line">${turnLine(turn.text ?? '', turn.spans)}</div>` +
        `<div class="tr">${escapeHtml(turn.translation ?? '')}</div></div></div>`,
    )
    .join('\n');
  const wordList =
    words.length === 0
      ? ''
      : `<div class="foot"><div class="lbl">${escapeHtml(texts.words)}</div>\n` +
        words
          .map(
            (word, index) =>
              `<div class="g"><span class="n">${index + 1}</span>` +
              `<span class="hw ${spanClass(word.kind)}">${escapeHtml(word.headword)}</span>` +
              `<span class="mn">${escapeHtml(word.meaning)}</span></div>`,
          )
          .join('\n') +
        '</div>';
  return [
    '<!DOCTYPE html>',
    `<html lang="${escapeHtml(dialogue.sourceLanguage)}">`,
    '<head>',
    '<meta charset="utf-8">',
    `<title>${escapeHtml(dialogue.title)}</title>`,
    `<style>${STYLE}</style>`,
    '</head>',
    '<body>',
    `<div class="mast"><span>${PRODUCT_NAME}</span><span class="sp">${escapeHtml(texts.heading)}</span><span>${escapeHtml(WEB_ADDRESS)}</span></div>`,
    '<div class="rule"></div>',
    `<h1>${escapeHtml(dialogue.title)}</h1>`,
    `<div class="meta">${escapeHtml((dialogue.targetLanguage ?? '').toUpperCase())} &middot; #${escapeHtml(dialogue.context)} &middot; ${escapeHtml(dialogue.turnCount)}</div>`,
    turns,
    wordList,
    `<div class="end"><span class="sp">${escapeHtml(texts.footnote)}</span><span>${escapeHtml(WEB_ADDRESS)}</span></div>`,
    '</body>',
    '</html>',
  ].join('\n');
}

/**
 * Prints the script where the page can print; elsewhere (the desktop host) downloads it as a
 * page file, which the host saves through its download path.
 */
export async function exportDialogueAsPdf(dialogue: ScriptDialogue, words: readonly ScriptWord[], texts: ScriptTexts): Promise<void> {
  const html = buildDialogueWorksheet(dialogue, words, texts);
  if (canPrintHtmlDocument()) await printHtmlDocument(html);
  else downloadHtmlDocument(scriptFileName(dialogue.title ?? ''), html);
}
