import { useParams } from 'react-router';
import { PairClaimScreen } from '@/pairing';

export default function PairByCodeRoute() {
  const { code } = useParams();
  return <PairClaimScreen code={code} />;
}
