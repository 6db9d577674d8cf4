// What the dialogue answers must hold before a screen reads them.
import * as v from 'valibot';
import { known, knownOr, list, maybe, optionalList, type AnswerSchema } from '../core';
import { DialogueSpanKind, DialogueSpeaker, DialogueStatus, type Dialogue, type DialogueTheme } from './types';

const text = v.string();
const count = v.number();

const SPAN = v.looseObject({ kind: known(Object.values(DialogueSpanKind)), refId: text, start: count, end: count });

const TURN = v.looseObject({
  ordinal: count,
  // A speaker this version does not know is shown as the other party, never left out of the dialogue.
  speaker: knownOr(Object.values(DialogueSpeaker), DialogueSpeaker.Other),
  speakerLabel: text,
  text,
  translation: maybe(text),
  spans: optionalList(SPAN),
});

export const DIALOGUE: AnswerSchema<Dialogue> = v.looseObject({
  id: text,
  // A status this version does not know keeps the dialogue in its list; its screen says it cannot open it.
  status: knownOr(Object.values(DialogueStatus), null),
  context: text,
  title: text,
  targetLanguage: text,
  sourceLanguage: text,
  turnCount: count,
  heardCount: count,
  turns: optionalList(TURN),
});

export const DIALOGUES: AnswerSchema<Dialogue[]> = list(DIALOGUE);

export const DIALOGUE_THEMES: AnswerSchema<DialogueTheme[]> = list(
  v.looseObject({ context: text, eligible: v.boolean(), wordCount: count, shortfall: count }),
);
