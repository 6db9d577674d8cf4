import { requestData, type ApiClient } from '../core';

export type ShareSubjectType = 'PracticeSession';

/** A public link to something of the learner's. */
export async function createShareLink(client: ApiClient, subjectType: ShareSubjectType, subjectId: string): Promise<string> {
  const answer = await requestData<{ url: string }>(client, {
    method: 'POST',
    path: '/v1/shares',
    body: { subjectType, subjectId },
  });
  return answer.url;
}
