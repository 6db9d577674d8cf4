// The identity provider's discovery as a read of the page's query cache: a sign-in screen whose
// discovery failed (the protocol library or the document could not be fetched) loads it again by
// itself, as every other screen does (`retryOnReconnect`), and turns ready without a reload.
import { useQuery } from '@tanstack/react-query';
import { getDiscovery, type AuthorizationServer } from './oidc';

const DISCOVERY_QUERY_KEY = ['auth', 'discovery'] as const;

export interface DiscoveryState {
  document: AuthorizationServer | null;
  /** Why the document is not there: told from the first failure until a later attempt brings it. */
  failure: unknown;
}

/** The discovery document, asked for once `enabled`; a loaded one is never fetched again. */
export function useDiscovery(enabled: boolean): DiscoveryState {
  const query = useQuery({
    queryKey: DISCOVERY_QUERY_KEY,
    queryFn: ({ signal }) => getDiscovery(signal),
    enabled,
    staleTime: Infinity,
  });
  // The page's query cache keeps a failure while the discovery is tried again.
  return { document: query.data ?? null, failure: query.error };
}
