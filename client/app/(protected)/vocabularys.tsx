import { PlaceholderScreen } from '@/shell';

export default function ProtectedVocabularysRoute() {
  return <PlaceholderScreen route="(protected)/vocabularys" />;
}
