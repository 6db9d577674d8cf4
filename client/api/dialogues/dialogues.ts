import { queryOptions, useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { confirmDelete, requestData, requestDone, useIntentKeys, usePollWhileVisible, type ApiClient, type IntentKeys } from '../core';
import { useProfileRead } from '../account';
import { DIALOGUE_POLL_MS, DIALOGUE_QUERY_KEY, dialogueKeys, type ProfileKey } from './keys';
import { DIALOGUE, DIALOGUE_THEMES, DIALOGUES } from './schemas';
import { DialogueStatus, type Dialogue, type DialogueTheme } from './types';

export function fetchDialogueThemes(client: ApiClient, signal?: AbortSignal): Promise<DialogueTheme[]> {
  return requestData(client, { method: 'GET', path: '/v1/dialogues/themes', signal }, DIALOGUE_THEMES);
}

export function fetchDialogues(client: ApiClient, signal?: AbortSignal): Promise<Dialogue[]> {
  return requestData(client, { method: 'GET', path: '/v1/dialogues', signal }, DIALOGUES);
}

export function fetchDialogue(client: ApiClient, id: string, signal?: AbortSignal): Promise<Dialogue> {
  return requestData(client, { method: 'GET', path: '/v1/dialogues/{id}', pathValues: { id }, signal }, DIALOGUE);
}

/** Poll while the latest list holds a pending dialogue. */
export function listPollInterval(dialogues: readonly Dialogue[] | undefined): number | false {
  return dialogues?.some((dialogue) => dialogue.status === DialogueStatus.Pending) ? DIALOGUE_POLL_MS : false;
}

/** Poll while the latest record is pending. */
export function detailPollInterval(dialogue: Dialogue | undefined): number | false {
  return dialogue?.status === DialogueStatus.Pending ? DIALOGUE_POLL_MS : false;
}

export const dialogueThemesQueryOptions = (client: ApiClient, profile: ProfileKey) =>
  queryOptions({
    queryKey: dialogueKeys.themes(profile),
    queryFn: ({ signal }) => fetchDialogueThemes(client, signal),
  });

export const dialogueListQueryOptions = (client: ApiClient, profile: ProfileKey) =>
  queryOptions({
    queryKey: dialogueKeys.list(profile),
    queryFn: ({ signal }) => fetchDialogues(client, signal),
    refetchInterval: (query) => listPollInterval(query.state.data),
  });

export const dialogueQueryOptions = (client: ApiClient, id: string | null | undefined) =>
  queryOptions({
    queryKey: dialogueKeys.detail(id ?? ''),
    queryFn: ({ signal }) => fetchDialogue(client, id ?? '', signal),
    enabled: Boolean(id),
    refetchInterval: (query) => detailPollInterval(query.state.data),
  });

export function useDialogueThemes(client: ApiClient) {
  return useQuery(useProfileRead(client, (profile) => dialogueThemesQueryOptions(client, profile)));
}

export function useDialogueList(client: ApiClient) {
  return useQuery(usePollWhileVisible(useProfileRead(client, (profile) => dialogueListQueryOptions(client, profile))));
}

export function useDialogue(client: ApiClient, id: string | null | undefined) {
  return useQuery(usePollWhileVisible(dialogueQueryOptions(client, id)));
}

function useDialoguesMutation<TVariables, TData>(mutationFn: (variables: TVariables) => Promise<TData>) {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn,
    onSuccess: () => queryClient.invalidateQueries({ queryKey: DIALOGUE_QUERY_KEY }),
  });
}

/** One request per theme until it is settled: a repeat after a lost answer never writes a second dialogue. */
export function useRequestDialogueMutation(client: ApiClient) {
  const keys = useIntentKeys();
  return useDialoguesMutation((context: string) =>
    keys.runOnce(context, (idempotencyKey) =>
      requestData(client, { method: 'POST', path: '/v1/dialogues', body: { context }, idempotencyKey }, DIALOGUE),
    ),
  );
}

export function useRetryDialogueMutation(client: ApiClient) {
  const keys = useIntentKeys();
  return useDialoguesMutation((id: string) =>
    keys.runOnce(id, (idempotencyKey) =>
      requestData(client, { method: 'POST', path: '/v1/dialogues/{id}/retry', pathValues: { id }, idempotencyKey }, DIALOGUE),
    ),
  );
}

export function useDeleteDialogueMutation(client: ApiClient) {
  return useDialoguesMutation((id: string) => {
    const path = '/v1/dialogues/{id}';
    return confirmDelete(() => requestDone(client, { method: 'DELETE', path, pathValues: { id } }), client, path, { id }, undefined);
  });
}

/**
 * Marks a dialogue as heard, once per listening: a lost answer is sent again under the same key.
 * Best effort: a failure is swallowed and the dialogues refresh anyway.
 */
export async function markDialogueHeard(client: ApiClient, id: string, keys: IntentKeys): Promise<void> {
  try {
    await keys.runOnce(id, (idempotencyKey) => requestDone(client, { method: 'POST', path: '/v1/dialogues/{id}/heard', pathValues: { id }, idempotencyKey }));
  } catch {
    // Listening counts are a courtesy: nothing to tell the learner.
  }
}

export function useMarkDialogueHeardMutation(client: ApiClient) {
  const queryClient = useQueryClient();
  const keys = useIntentKeys();
  return useMutation({
    mutationFn: (id: string) => markDialogueHeard(client, id, keys),
    onSettled: () => queryClient.invalidateQueries({ queryKey: DIALOGUE_QUERY_KEY }),
  });
}
