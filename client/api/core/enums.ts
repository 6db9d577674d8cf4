// Exercise enumerations shared by the practice areas (values equal their names).

export const ExerciseType = {
  Flashcard: 'Flashcard',
  Matching: 'Matching',
  Cloze: 'Cloze',
  MultipleChoice: 'MultipleChoice',
  SynonymOppositeMatch: 'SynonymOppositeMatch',
  Puzzle: 'Puzzle',
  Hangman: 'Hangman',
  LetterGrid: 'LetterGrid',
  Collocation: 'Collocation',
  WordFamily: 'WordFamily',
  Register: 'Register',
  OddOneOut: 'OddOneOut',
  ParaphrasePick: 'ParaphrasePick',
  SentenceBuilder: 'SentenceBuilder',
  PhraseRecognition: 'PhraseRecognition',
  PhraseOrder: 'PhraseOrder',
  PhraseVanishingCue: 'PhraseVanishingCue',
  PhraseProduction: 'PhraseProduction',
  PhraseSlotSwap: 'PhraseSlotSwap',
} as const;
export type ExerciseType = (typeof ExerciseType)[keyof typeof ExerciseType];

export const ExerciseSessionStatus = {
  Pending: 'Pending',
  Generating: 'Generating',
  Ready: 'Ready',
  InProgress: 'InProgress',
  Completed: 'Completed',
  Expired: 'Expired',
} as const;
export type ExerciseSessionStatus = (typeof ExerciseSessionStatus)[keyof typeof ExerciseSessionStatus];

export const ExerciseSessionSource = { Cron: 'Cron', AppLaunch: 'AppLaunch' } as const;
export type ExerciseSessionSource = (typeof ExerciseSessionSource)[keyof typeof ExerciseSessionSource];

export const GradedBy = { ExactMatch: 'ExactMatch', SetMatch: 'SetMatch' } as const;
export type GradedBy = (typeof GradedBy)[keyof typeof GradedBy];
