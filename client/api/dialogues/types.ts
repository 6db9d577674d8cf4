export const DialogueStatus = { Pending: 'pending', Ready: 'ready', Failed: 'failed' } as const;
export type DialogueStatus = (typeof DialogueStatus)[keyof typeof DialogueStatus];

export const DialogueSpeaker = { Learner: 'learner', Other: 'other' } as const;
export type DialogueSpeaker = (typeof DialogueSpeaker)[keyof typeof DialogueSpeaker];

export const DialogueSpanKind = { Word: 'word', Phrase: 'phrase' } as const;
export type DialogueSpanKind = (typeof DialogueSpanKind)[keyof typeof DialogueSpanKind];

/** Where a saved word ("word": a `UserVocabulary` id) or phrase ("phrase": a `UserPhrase` id) occurs in a turn. */
export interface DialogueSpan {
  kind: DialogueSpanKind;
  refId: string;
  /** UTF-16 code-unit offsets into the turn's text; `end` is exclusive. */
  start: number;
  end: number;
}

export interface DialogueTurn {
  ordinal: number;
  speaker: DialogueSpeaker;
  speakerLabel: string;
  text: string;
  translation?: string | null;
  spans: DialogueSpan[];
}

export interface Dialogue {
  id: string;
  /** null: a status this version does not know. */
  status: DialogueStatus | null;
  context: string;
  title: string;
  targetLanguage: string;
  sourceLanguage: string;
  turnCount: number;
  heardCount: number;
  turns: DialogueTurn[];
}

export interface DialogueTheme {
  context: string;
  eligible: boolean;
  wordCount: number;
  shortfall: number;
}
