// The sign-in card's link row: two labels share the row's width by their lengths.
const ROW_PADDING_AND_GAP = 30;

export interface LinkRowShares {
  question: number;
  action: number;
}

/** Each label's share of a measured row, in proportion to its length; every share at least 1. */
export function splitLinkRow(rowWidth: number, question: string, action: string): LinkRowShares {
  const available = Math.max(1, rowWidth - ROW_PADDING_AND_GAP);
  const total = Math.max(1, question.length + action.length);
  const share = (length: number) => Math.max(1, Math.floor((available * length) / total));
  return { question: share(question.length), action: share(action.length) };
}

/** The main button's label fits inside the button less its padding. */
export function mainButtonLabelWidth(buttonWidth: number): number {
  return Math.max(1, buttonWidth - 40);
}
