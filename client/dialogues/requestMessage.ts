import { isOutcomeUnknown, toApiError } from '@/api/core';

type Translate = (key: string, options?: Record<string, unknown>) => string;

const count = (value: unknown): number => {
  const number = typeof value === 'number' ? value : Number(value);
  return Number.isFinite(number) ? number : 0;
};

/** The message under the themes when a dialogue request fails. */
export function requestFailureMessage(error: unknown, theme: string, t: Translate): string {
  // The request may have reached the service: a dialogue may be on its way.
  if (isOutcomeUnknown(error)) return t('errors:unconfirmed');
  const { errorCode, params } = toApiError(error);
  if (errorCode === 'dialogue.dialogue.not_enough_words') {
    return t('dialogues:errors.notEnoughWords', { theme, found: count(params?.found), count: count(params?.required) });
  }
  if (errorCode === 'dialogue.dialogue.already_writing') return t('dialogues:errors.alreadyWriting');
  return t('dialogues:player.failed');
}
