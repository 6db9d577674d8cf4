// The dialogue's script as plain text and as a printable page.
import { splitBySpans, savedItemsOf, type Dialogue, type DialogueSpanKind } from '@/api/dialogues';
import { PRODUCT_SITE_URL } from '@/components';
import {
  boundedFileName,
  canPrintHtmlDocument,
  downloadHtmlDocument,
  fixedMarkup,
  html,
  plainText,
  printHtmlDocument,
  type HtmlFragment,
} from '@/services';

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
export function scriptFileName(title: unknown): string {
  const base = plainText(title)
    .replace(/[^\p{L}\p{N}]+/gu, '-')
    .toLowerCase();
  return boundedFileName(/[\p{L}\p{N}]/u.test(base) ? base : 'dialogue', '.html');
}

const spanClass = (kind: DialogueSpanKind) => (kind === 'phrase' ? 'p' : 'w');

function turnLine(text: string, spans: Dialogue['turns'][number]['spans']): HtmlFragment[] {
  return splitBySpans(text, spans).map((piece) =>
    piece.span ? html`<span class="${spanClass(piece.span.kind)}">${piece.text}</span>` : html`${piece.text}`,
  );
}

const STYLE = fixedMarkup`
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

/** The printable script, every value in it escaped by the builder and every attribute quoted. */
export function buildDialogueWorksheet(dialogue: ScriptDialogue, words: readonly ScriptWord[], texts: ScriptTexts): HtmlFragment {
  const turns = (dialogue.turns ?? []).map(
    (turn) => html`<div class="t"><div class="who">${turn.speakerLabel}</div><div class="said"><div class="line">${turnLine(
      plainText(turn.text),
      turn.spans,
    )}</div><div class="tr">${turn.translation ?? ''}</div></div></div>
`,
  );
  const wordList =
    words.length === 0
      ? ''
      : html`<div class="foot"><div class="lbl">${texts.words}</div>
${words.map(
  (word, index) => html`<div class="g"><span class="n">${index + 1}</span><span class="hw ${spanClass(word.kind)}">${word.headword}</span><span class="mn">${word.meaning}</span></div>
`,
)}</div>`;
  return html`<!DOCTYPE html>
<html lang="${dialogue.sourceLanguage}">
<head>
<meta charset="utf-8">
<title>${dialogue.title}</title>
<style>${STYLE}</style>
</head>
<body>
<div class="mast"><span>${PRODUCT_NAME}</span><span class="sp">${texts.heading}</span><span>${WEB_ADDRESS}</span></div>
<div class="rule"></div>
<h1>${dialogue.title}</h1>
<div class="meta">${plainText(dialogue.targetLanguage).toUpperCase()} &middot; #${dialogue.context} &middot; ${dialogue.turnCount}</div>
${turns}${wordList}
<div class="end"><span class="sp">${texts.footnote}</span><span>${WEB_ADDRESS}</span></div>
</body>
</html>`;
}

/**
 * Prints the script where the page can print; elsewhere (the desktop host) downloads it as a
 * page file, which the host saves through its download path.
 */
export async function exportDialogueAsPdf(dialogue: ScriptDialogue, words: readonly ScriptWord[], texts: ScriptTexts): Promise<void> {
  const page = buildDialogueWorksheet(dialogue, words, texts);
  if (canPrintHtmlDocument()) await printHtmlDocument(page);
  else downloadHtmlDocument(scriptFileName(dialogue.title), page);
}
