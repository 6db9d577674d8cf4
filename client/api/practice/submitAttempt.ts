import { useMutation, useQueryClient } from '@tanstack/react-query';
import { confirmKeyedWrite, requestData, type ApiClient } from '../core';
import { markPracticeFiguresStale } from './refreshAfterPractice';
import { ATTEMPT_RESULT } from './schemas';
import type { AttemptResult, SubmittedAnswer } from './types';

export interface AttemptInput {
  sessionId: string;
  itemId: string;
  submittedAnswer: SubmittedAnswer;
  responseTimeMs: number;
  /** Names this answer to the service, the same on every retry and in the offline queue. */
  idempotencyKey?: string;
}

/** A keyed answer whose answer is lost is sent once more with its key, which tells what the service stored. */
export function submitAttempt(client: ApiClient, input: AttemptInput): Promise<AttemptResult> {
  const send = () =>
    requestData(
      client,
      {
        method: 'POST',
        path: '/v1/exercises/sessions/{id}/items/{itemId}/attempts',
        pathValues: { id: input.sessionId, itemId: input.itemId },
        body: { submittedAnswer: input.submittedAnswer, responseTimeMs: input.responseTimeMs },
        idempotencyKey: input.idempotencyKey,
      },
      ATTEMPT_RESULT,
    );
  return input.idempotencyKey ? confirmKeyedWrite(send) : send();
}

export function useSubmitAttemptMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (input: AttemptInput) => submitAttempt(client, input),
    onSuccess: () => markPracticeFiguresStale(queryClient),
  });
}
